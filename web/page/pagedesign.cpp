// Writes the page from the window's design (core/design.h): each control as
// an element of its kind, in creation order, with its place, caption, name
// and whether it shows at start, and the style that sets the window's size,
// colour and font; the owl's words broken into lines as the desktop's Label
// breaks them (Comic Neue, 16 pixels) for every text the window shows, and
// the characters the window shows, for the font cut to them.
//   pagedesign TEMPLATE PAGE CHARACTERS COMIC-NEUE-FONT

#include "colours.h"
#include "design.h"
#include "exo.h"
#include "label.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString json(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\"")).replace(u'<', QLatin1String("\\u003c"));
    return u'"' + quoted + u'"';
}

QString boxStyle(const char *name, Box box, bool size)
{
    QString style = QStringLiteral("#orbel-%1{left:%2px;top:%3px").arg(QLatin1String(name)).arg(box.x).arg(box.y);
    if (size)
        style += QStringLiteral(";width:%1px;height:%2px").arg(box.width).arg(box.height);
    return style + QLatin1String("}\n");
}

QString pictureName(int index)
{
    if (Control(index) == Control::Image1)
        return QString::fromUtf8(BubbleName);
    return QString::fromUtf8(index < 4 ? FigureName : MarkName);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: pagedesign TEMPLATE PAGE CHARACTERS COMIC-NEUE-FONT\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[4])) < 0) {
        std::fprintf(stderr, "pagedesign: cannot read %s\n", argv[4]);
        return 1;
    }
    QFont font(QStringLiteral("Comic Neue"));
    font.setPixelSize(FontPixels);

    // The window's own colours where the desktop's are unreadable: the light
    // ones, which the page always shows.
    QPalette unreadable(Qt::black, Qt::black);
    const QPalette light = WindowPalette(unreadable);

    QString style;
    QTextStream css(&style);
    css << "#orbel{position:relative;width:" << WindowWidth << "px;height:" << WindowHeight
        << "px;background:" << light.color(QPalette::Window).name() << ";color:"
        << light.color(QPalette::WindowText).name() << ";font:" << FontPixels << "px/" << LineHeight << "px";
    for (const char *family : FontFamilies)
        css << (family == FontFamilies[0] ? " \"" : ",\"") << family << '"';
    css << "}\nhtml,body{background:" << light.color(QPalette::Window).name() << "}\n.orbel-label{background:" << light.color(QPalette::Button).name() << "}\n";
    // Buttons in the desktop's light colours: a face that lightens upwards,
    // a dark edge; the focus in the highlight colour.
    css << ".orbel-button{color:" << light.color(QPalette::ButtonText).name() << ";background:linear-gradient("
        << light.color(QPalette::Light).name() << ',' << light.color(QPalette::Button).name()
        << ");border:1px solid " << light.color(QPalette::Dark).name() << ";border-radius:2px}\n"
        << ".orbel-button:focus-visible{outline:2px solid " << light.color(QPalette::Highlight).name()
        << ";outline-offset:-4px}\n";

    QString controls;
    QTextStream html(&controls);
    QSet<QChar> characters;
    const auto uses = [&characters](const QString &text) {
        for (QChar c : text)
            characters.insert(c);
    };
    for (int i = 0; i < ControlCount; ++i) {
        const ControlDesign &design = Inventory[i];
        const QString id = QStringLiteral("orbel-") + QLatin1String(design.name);
        const QString caption = QString::fromUtf8(design.caption ? design.caption : "");
        uses(caption);
        const QString hidden = design.shown ? QString() : QStringLiteral(" hidden");
        const QString tab = design.tab == NoTab ? QString() : QStringLiteral(" data-tab=\"%1\"").arg(design.tab);
        html << "\n";
        switch (design.kind) {
        case ControlKind::Picture:
            html << "<canvas id=\"" << id << "\" class=\"orbel-picture\" role=\"img\" aria-label=\""
                 << escaped(pictureName(i)) << "\" data-box=\"" << design.box.x << ' ' << design.box.y << ' '
                 << design.box.width << ' ' << design.box.height << "\"" << hidden << "></canvas>";
            css << boxStyle(design.name, design.box, false);
            break;
        case ControlKind::Label:
            html << "<div id=\"" << id << "\" class=\"orbel-label"
                 << (design.text == TextLayout::WrappedCentred ? " orbel-wrapped" : "") << "\"" << hidden << ">"
                 << escaped(caption) << "</div>";
            // A fitted line takes its text's width.
            css << boxStyle(design.name, design.box, design.text != TextLayout::FittedLine);
            break;
        case ControlKind::RadioButton:
            html << "<label id=\"" << id << "\" class=\"orbel-radio\"" << tab << hidden
                 << "><input type=\"radio\" name=\"orbel-answer\" tabindex=\"-1\"><span>" << escaped(caption)
                 << "</span></label>";
            css << boxStyle(design.name, design.box, true);
            break;
        case ControlKind::PushButton:
            html << "<button id=\"" << id << "\" type=\"button\" class=\"orbel-button\"" << tab << hidden << ">"
                 << escaped(caption) << "</button>";
            css << boxStyle(design.name, design.box, true);
            break;
        }
    }

    // The owl's words: the welcome in the welcome box, the others in the
    // compact one.
    Box compact = DesignOf(Control::Label2).box;
    for (const LayoutStep &step : CompactLayout) {
        if (step.control == Control::Label2)
            compact = Applied(compact, step);
    }
    QList<std::pair<std::string, Box>> said = { { WelcomeText, DesignOf(Control::Label2).box },
                                                { RightAnswerText, compact } };
    for (const Control choice : Choices)
        said.append({ Exo::ExpectedAnswer(DesignOf(choice).caption), compact });
    for (int score = 0; score <= QuestionsInASeries; ++score)
        said.append({ Exo::ScoreText(score), compact });
    QString lines = QStringLiteral("[");
    Label label;
    label.setFont(font);
    label.setWordWrap(true);
    for (const auto &[text, box] : said) {
        label.resize(box.width, box.height);
        label.setText(QString::fromStdString(text));
        uses(label.text());
        QStringList quoted;
        for (const QString &line : label.lines())
            quoted.append(json(line));
        lines += (lines.size() > 1 ? QLatin1String(",\n[") : QLatin1String("\n[")) + quoted.join(u',') + u']';
    }
    lines += QLatin1String("]");

    QFile templateFile(QString::fromLocal8Bit(argv[1]));
    if (!templateFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "pagedesign: cannot read %s\n", argv[1]);
        return 1;
    }
    QString page = QString::fromUtf8(templateFile.readAll());
    page.replace(QLatin1String("@STYLE@"), style.trimmed())
        .replace(QLatin1String("@CONTROLS@"), controls.trimmed())
        .replace(QLatin1String("@LINES@"), lines);

    QFile out(QString::fromLocal8Bit(argv[2]));
    QFile chars(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || !chars.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "pagedesign: cannot write %s or %s\n", argv[2], argv[3]);
        return 1;
    }
    out.write(page.toUtf8());
    QList<QChar> sorted(characters.begin(), characters.end());
    std::sort(sorted.begin(), sorted.end());
    QString all;
    for (QChar c : sorted) {
        if (c.isPrint())
            all += c;
    }
    chars.write(all.toUtf8());
    return 0;
}
