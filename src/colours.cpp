#include "colours.h"

#include <cmath>

namespace {

double Luminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

struct RoleColours
{
    QPalette::ColorRole role;
    QRgb enabled;    // active and inactive window alike
    QRgb disabled;
};

// Qt's own colours for a light desktop (its Fusion palette), which the
// window shows on such a desktop anyway: every role, so that whatever the
// style draws from any of them stays in the one light set.
constexpr RoleColours LightColours[] = {
    { QPalette::WindowText, 0xff000000, 0xffbebebe },
    { QPalette::Button, 0xffefefef, 0xffefefef },
    { QPalette::Light, 0xffffffff, 0xffffffff },
    { QPalette::Midlight, 0xffcacaca, 0xffcacaca },
    { QPalette::Dark, 0xff9f9f9f, 0xffbebebe },
    { QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8 },
    { QPalette::Text, 0xff000000, 0xffbebebe },
    { QPalette::BrightText, 0xffffffff, 0xffffffff },
    { QPalette::ButtonText, 0xff000000, 0xffbebebe },
    { QPalette::Base, 0xffffffff, 0xffefefef },
    { QPalette::Window, 0xffefefef, 0xffefefef },
    { QPalette::Shadow, 0xff767676, 0xffb1b1b1 },
    { QPalette::Highlight, 0xff308cc6, 0xff919191 },
    { QPalette::HighlightedText, 0xffffffff, 0xffffffff },
    { QPalette::Link, 0xff0000ff, 0xff0000ff },
    { QPalette::LinkVisited, 0xffff00ff, 0xffff00ff },
    { QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7 },
    { QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc },
    { QPalette::ToolTipText, 0xff000000, 0xff000000 },
    { QPalette::PlaceholderText, 0x80000000, 0x80000000 },
};

// Whether black and the text colours stand out on the button face, in an
// active window and in an inactive one.
bool Readable(const QPalette &palette)
{
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor face = palette.color(group, QPalette::Button);
        if (ContrastRatio(Qt::black, face) < LeastContrast
            || ContrastRatio(palette.color(group, QPalette::WindowText), face) < LeastContrast
            || ContrastRatio(palette.color(group, QPalette::ButtonText), face) < LeastContrast)
            return false;
    }
    return true;
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QPalette WindowPalette(const QPalette &desktop)
{
    if (Readable(desktop))
        return desktop;
    QPalette light;
    for (const RoleColours &colours : LightColours) {
        light.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.enabled));
        light.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.enabled));
        light.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    return light;
}
