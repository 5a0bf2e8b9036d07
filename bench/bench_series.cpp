// What one whole series of ten questions costs in processor time: the window
// started as the tests start it, then series played with real mouse clicks
// (Nouvelle série, an answer, Valider, Suite, ten times), each click followed
// by the events it posts, the repaint included, as the event loop would.
//
// Usage: bench_series [-batches N] [-series-per-batch M] [-warmup K]
// Prints "key value" lines; bench/bench.py reads them.

#include "window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The processor time of all the process's threads (CLOCK_PROCESS_CPUTIME_ID
// in glibc), to the microsecond.
double cpuMilliseconds()
{
    return double(std::clock()) * 1e3 / CLOCKS_PER_SEC;
}

double wallMilliseconds()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

long residentKiB(const char *field)
{
    long kib = -1;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray wanted = QByteArray(field) + ':';
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(wanted))
                kib = line.mid(wanted.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return kib;
}

// Counts what is painted, to show that the clicks do lead to repaints.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    int flushes = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        else if (event->type() == QEvent::UpdateRequest && watched->isWidgetType())
            ++flushes;
        return false;
    }
};

// The click, then what it has posted: the fitted scroll range, the update
// request and so the repaint and the flush to the screen.
void clickAndSettle(QWidget *control)
{
    click(control);
    QCoreApplication::processEvents();
}

// One whole series. Most answers are right; every third is wrong and every
// fifth left unanswered, so that the owl says all it can say.
__attribute__((noinline)) void playSeries(TForm1 *window)
{
    clickAndSettle(window->Button1);
    for (int n = 1; n <= 10; ++n) {
        if (n % 5 != 0)
            clickAndSettle(choices()[n % 3 != 0 ? exo().Kind - 1 : exo().Kind % 4]);
        clickAndSettle(window->Button2);
        clickAndSettle(window->Button3);
    }
    if (exo().QuestionNo != 10 || !window->Button1->isVisible())
        qFatal("the series did not come to its end");
}

// The series that are measured, apart from the warm-up ones, so that
// callgrind can count them alone (--toggle-collect=*measuredSeries*).
__attribute__((noinline)) void measuredSeries(TForm1 *window)
{
    playSeries(window);
}

int intArgument(const QStringList &arguments, const QString &name, int fallback)
{
    const int at = int(arguments.indexOf(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int batches = std::max(1, intArgument(arguments, QStringLiteral("-batches"), 30));
    const int perBatch = std::max(1, intArgument(arguments, QStringLiteral("-series-per-batch"), 10));
    const int warmup = std::max(0, intArgument(arguments, QStringLiteral("-warmup"), 3));

    auto window = startProgram();
    QCoreApplication::processEvents();
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

    // The first series after start-up does some work once: the bubble
    // shrinks, the pictures are reduced to their new size.
    PaintCounter counter;
    app.installEventFilter(&counter);
    double cpu = cpuMilliseconds();
    double wall = wallMilliseconds();
    playSeries(window.get());
    std::printf("first_series_cpu_ms %.3f\n", cpuMilliseconds() - cpu);
    std::printf("first_series_wall_ms %.3f\n", wallMilliseconds() - wall);
    counter.paints = counter.flushes = 0;
    playSeries(window.get());
    app.removeEventFilter(&counter);
    std::printf("paint_events_per_series %d\n", counter.paints);
    std::printf("update_requests_per_series %d\n", counter.flushes);

    for (int n = 0; n < warmup; ++n)
        playSeries(window.get());
    const long rssBefore = residentKiB("VmRSS");

    std::vector<double> cpuPerSeries, wallPerSeries;
    for (int b = 0; b < batches; ++b) {
        cpu = cpuMilliseconds();
        wall = wallMilliseconds();
        for (int n = 0; n < perBatch; ++n)
            measuredSeries(window.get());
        cpuPerSeries.push_back((cpuMilliseconds() - cpu) / perBatch);
        wallPerSeries.push_back((wallMilliseconds() - wall) / perBatch);
    }
    std::sort(cpuPerSeries.begin(), cpuPerSeries.end());
    std::sort(wallPerSeries.begin(), wallPerSeries.end());
    const auto median = [](const std::vector<double> &sorted) {
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    };
    std::printf("measured_series %d\n", batches * perBatch);
    std::printf("series_cpu_ms_median %.3f\n", median(cpuPerSeries));
    std::printf("series_cpu_ms_min %.3f\n", cpuPerSeries.front());
    std::printf("series_cpu_ms_max %.3f\n", cpuPerSeries.back());
    std::printf("series_wall_ms_median %.3f\n", median(wallPerSeries));
    std::printf("rss_kib_before %ld\n", rssBefore);
    std::printf("rss_kib_after %ld\n", residentKiB("VmRSS"));
    std::printf("hwm_kib %ld\n", residentKiB("VmHWM"));
    return 0;
}
