#pragma once

#include <QColor>
#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The colours every screen binds to. They follow the scheme in force; on
// refresh() they move to the new scheme over 700 ms (ease-in-out cubic), so a
// theme change reaches every screen at once, covered ones included.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor onBackground READ onBackground NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor brightnessColor READ brightnessColor NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)

public:
    static constexpr int changeDurationMs = 700;

    static Theme *instance();
    static Theme *create(class QQmlEngine *, class QJSEngine *);

    bool dark() const { return m_dark; }
    QColor primary() const { return role(Primary); }
    QColor onPrimary() const { return role(OnPrimary); }
    QColor primaryContainer() const { return role(PrimaryContainer); }
    QColor onPrimaryContainer() const { return role(OnPrimaryContainer); }
    QColor secondary() const { return role(Secondary); }
    QColor secondaryContainer() const { return role(SecondaryContainer); }
    QColor onSecondaryContainer() const { return role(OnSecondaryContainer); }
    QColor tertiary() const { return role(Tertiary); }
    QColor background() const { return role(Background); }
    QColor onBackground() const { return role(OnBackground); }
    QColor surface() const { return role(Surface); }
    QColor onSurface() const { return role(OnSurface); }
    QColor surfaceVariant() const { return role(SurfaceVariant); }
    QColor onSurfaceVariant() const { return role(OnSurfaceVariant); }
    QColor outline() const { return role(Outline); }
    QColor error() const { return role(Error); }
    QColor onError() const { return role(OnError); }
    QColor brightnessColor() const { return role(BrightnessColor); }
    QColor divider() const;

    // Starts the move to the scheme in force (animated unless nothing is shown yet).
    void refresh();
    // Jumps to the scheme in force at once.
    void applyNow();
    // The colours being moved to, for tests that do not wait for the animation.
    QColor targetBackground() const { return m_to[Background]; }

signals:
    void changed();

private:
    enum Role {
        Primary, OnPrimary, PrimaryContainer, OnPrimaryContainer, Secondary, SecondaryContainer,
        OnSecondaryContainer, Tertiary, Background, OnBackground, Surface, OnSurface, SurfaceVariant,
        OnSurfaceVariant, Outline, Error, OnError, BrightnessColor, RoleCount
    };

    Theme();
    QColor role(Role r) const { return m_shown[r]; }
    void readTargets();
    void step(qreal progress);

    QColor m_from[RoleCount];
    QColor m_to[RoleCount];
    QColor m_shown[RoleCount];
    bool m_dark = false;
    bool m_hasShown = false;
    QVariantAnimation m_animation;
};
