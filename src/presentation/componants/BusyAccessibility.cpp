/*
 * Gives a Qt Quick busy indicator an accessibility interface with the Indicator role, its name
 * from the accessibleName property, and busy and invisible states read from the item; attach
 * installs it through ItemAccessible.
 */
#include "BusyAccessibility.h"

#include "ItemAccessible.h"

namespace {

class BusyIndicatorAccessible : public ItemAccessible
{
public:
    using ItemAccessible::ItemAccessible;

    QString text(QAccessible::Text t) const override
    {
        // Only the name is reported; every other text kind is empty.
        return t == QAccessible::Name ? item()->property("accessibleName").toString() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Indicator; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.busy = item()->property("running").toBool();
        s.invisible = !item()->isVisible();
        return s;
    }
};

} // namespace

void BusyAccessibility::attach(QQuickItem *indicator)
{
    ItemAccessible::install<BusyIndicatorAccessible>(indicator);
}
