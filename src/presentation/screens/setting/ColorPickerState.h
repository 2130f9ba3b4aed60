#pragma once

#include "core/themes/HsvColor.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The state of one opening of the theme colour dialog: the colour picked so far
// (`currentColor`), which starts as the primary colour of the scheme in force.
// Picking changes nothing until apply() or applyDefault().
class ColorPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor currentColor READ currentColor NOTIFY changed)
    Q_PROPERTY(QString hex READ hex NOTIFY changed)
    Q_PROPERTY(qreal hue READ hue NOTIFY changed)
    Q_PROPERTY(qreal saturation READ saturation NOTIFY changed)
    Q_PROPERTY(qreal value READ value NOTIFY changed)
    // The fully saturated, full-value colour of the hue: the square's base.
    Q_PROPERTY(QColor hueColor READ hueColor NOTIFY changed)
    Q_PROPERTY(QString defaultColor READ defaultColor CONSTANT)

public:
    explicit ColorPickerState(QObject *parent = nullptr);

    QColor currentColor() const;
    QString hex() const;
    qreal hue() const { return m_hsv.hue(); }
    qreal saturation() const { return m_hsv.saturation(); }
    qreal value() const { return m_hsv.value(); }
    QColor hueColor() const;
    static QString defaultColor();

    // Starts over on a colour (ARGB); a grey keeps the hue shown so far.
    Q_INVOKABLE void setColor(const QColor &color);
    Q_INVOKABLE void setHue(qreal hue);
    Q_INVOKABLE void setSaturationValue(qreal saturation, qreal value);
    // Keyboard steps: moves clamp at the square's edges, the hue goes round.
    Q_INVOKABLE void moveSaturationValue(qreal saturationStep, qreal valueStep);
    Q_INVOKABLE void stepHue(qreal degrees);

    // Applies the picked colour as the theme colour.
    Q_INVOKABLE void apply();
    // Applies the default theme colour and shows it in the picker.
    Q_INVOKABLE void applyDefault();

signals:
    void changed();

private:
    void set(const HsvColor &hsv);

    HsvColor m_hsv;
};
