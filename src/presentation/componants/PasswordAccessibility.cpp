/*
 * Wraps a text input in an interface that gives screen readers its name and description, and a
 * value of bullets while its echo mode hides the text. Its text interface works on that same
 * masked string. Every read goes through QObject properties by name, so any item with text,
 * echoMode, selection and cursor properties works. attach installs it through ItemAccessible.
 */
#include "PasswordAccessibility.h"

#include "ItemAccessible.h"

namespace {

// TextInput.Normal is 0; every other echo mode hides the text.
bool hidesText(const QQuickItem *input)
{
    return input->property("echoMode").toInt() != 0;
}

class MaskedInputAccessible : public ItemAccessible, public QAccessibleTextInterface
{
public:
    using ItemAccessible::ItemAccessible;

    QQuickItem *input() const { return item(); }

    // What a screen reader may read: the text while shown, as many bullets while hidden.
    QString readable() const
    {
        const QString text = input()->property("text").toString();
        // A hidden "abc" reads as three U+2022 bullets, so the length and offsets still match the
        // real text.
        return hidesText(input()) ? QString(text.size(), QChar(0x2022)) : text;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return input()->property("accessibleName").toString();
        case QAccessible::Description:
            return input()->property("accessibleDescription").toString();
        case QAccessible::Value:
            return readable();
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return QAccessible::EditableText; }

    QAccessible::State state() const override
    {
        const QQuickItem *i = input();
        QAccessible::State s;
        s.focusable = true;
        s.editable = true;
        s.focused = i->hasActiveFocus();
        s.passwordEdit = hidesText(i);
        // The text is selectable for screen readers only while it is shown.
        s.selectableText = !s.passwordEdit;
        s.invisible = !i->isVisible();
        s.disabled = !i->isEnabled();
        s.readOnly = i->property("readOnly").toBool();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the text interface is offered; every other interface type gets nullptr.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return nullptr;
    }

    // Text interface: offsets are those of the text; only the characters are masked.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // There is at most one selection, and only when start and end differ; any other index
        // gives 0..0.
        if (index == 0 && selectionCount() == 1) {
            *start = input()->property("selectionStart").toInt();
            *end = input()->property("selectionEnd").toInt();
        }
    }
    int selectionCount() const override
    {
        return input()->property("selectionStart").toInt() != input()->property("selectionEnd").toInt() ? 1 : 0;
    }
    void addSelection(int start, int end) override
    {
        // Calls the input's own select and deselect methods by name, so the real selection
        // changes.
        QMetaObject::invokeMethod(input(), "select", Q_ARG(int, start), Q_ARG(int, end));
    }
    void removeSelection(int) override { QMetaObject::invokeMethod(input(), "deselect"); }
    void setSelection(int, int start, int end) override { addSelection(start, end); }
    int cursorPosition() const override { return input()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override { input()->setProperty("cursorPosition", position); }
    // e.g. text(1, 3) of a hidden five-character text returns two bullets.
    QString text(int start, int end) const override { return readable().mid(start, end - start); }
    int characterCount() const override { return readable().size(); }
    // No geometry is reported: no character rectangles, and -1 for any point.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // No attributes: the run is empty at the offset.
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }
};

} // namespace

void PasswordAccessibility::attach(QQuickItem *input)
{
    ItemAccessible::install<MaskedInputAccessible>(input);
}
