#include "ChartEngine/components/Description.h"
#include "ChartEngine/foundation/Animator.h"
#include "ChartEngine/foundation/ChartImage.h"
#include "ChartEngine/foundation/DrawingUtils.h"
#include "ChartEngine/foundation/NSUIAccessibilityElement.h"
#include "ChartEngine/foundation/ValueFormatter.h"
#include "ChartEngine/foundation/ViewPortHandler.h"
#include "ChartEngine/types/PieChartRenderer.h"
#include "ChartEngine/types/ThinSliceRun.h"

#include "PieTestChart.h"
#include "RecordingPaintDevice.h"
#include "support/ImageInk.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>

using namespace Charts;
using namespace PieTesting;

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor white(255, 255, 255);

QImage imageOf(PieChartView& view)
{
    return view.getChartImage(false).value_or(QImage());
}

QColor pixel(const QImage& image, QPointF point)
{
    return image.pixelColor(point.toPoint());
}

QStringList labels(const PieChartView& view)
{
    QStringList result;
    for (const auto& element : view.renderer()->accessibleChartElements()) {
        result << element->accessibilityLabel();
    }
    return result;
}

// Red and blue slices in a pie of radius 82 at (100, 100), without a hole unless asked.
using Style = std::function<void(PieChartView&, PieChartDataSet&)>;
std::unique_ptr<PieChartView> coloured(const QList<double>& values, const Style& style = {},
                                       const QRect& frame = QRect(0, 0, 200, 200))
{
    return pieView(values, frame, [&](PieChartView& view, PieChartDataSet& dataSet) {
        dataSet.setColors({red, blue});
        view.setDrawHoleEnabled(false);
        if (style) {
            style(view, dataSet);
        }
    });
}

// Writes one fixed text for every value and keeps the values it was given.
class FixedFormatter : public ValueFormatter {
public:
    explicit FixedFormatter(QString text)
        : m_text(std::move(text))
    {
    }
    QString stringForValue(double value, const ChartDataEntry*, qint64, const ViewPortHandler*) const override
    {
        values << value;
        return m_text;
    }
    mutable QList<double> values;

private:
    QString m_text;
};

// A pie of radius 100 at the view's centre whose only ink is its value texts (a full block,
// whose ink is its line box) and value lines, drawn black.
std::unique_ptr<PieChartView> inked(const QList<double>& values, const Style& style,
                                    const QRect& frame = QRect(0, 0, 200, 200))
{
    return pieView(values, frame, [&](PieChartView& view, PieChartDataSet& dataSet) {
        dataSet.setSelectionShift(0);
        dataSet.setColor(white);
        dataSet.setValueTextColor(Qt::black);
        dataSet.setValueFont(systemFont(20));
        dataSet.setValueFormatter(std::make_shared<FixedFormatter>(QStringLiteral("\u2588")));
        view.setTransparentCircleColor(std::nullopt);
        view.setDrawEntryLabelsEnabled(false);
        style(view, dataSet);
    });
}

QPointF inkCenter(const QImage& image)
{
    return QRectF(ImageInk::inkBounds(image)).center();
}

// What one stage of the view's renderer hands the paint engine of a 200 x 200 device, its painter
// clipped to `clip` where that is not empty.
std::vector<Drawn> recordedStage(PieChartView& view, void (DataRenderer::*stage)(QPainter&), const QRectF& clip)
{
    RecordingDevice device(200, 200);
    QPainter painter(&device);
    if (!clip.isEmpty()) {
        painter.setClipRect(clip);
    }
    (view.renderer().get()->*stage)(painter);
    painter.end();
    return device.drawn();
}

}

TEST(PieChartRendererTest, GapsOnlyBetweenVisibleSlices)
{
    struct Case {
        const char* name;
        QList<double> values;
        QColor top;
        qsizetype elements;
    } cases[] = {
        {"one visible slice has no gap", {0, 5}, blue, 2},
        {"two slices have gaps", {1, 1}, white, 3},
    };
    for (const Case& c : cases) {
        const auto view = coloured(c.values, [](PieChartView&, PieChartDataSet& dataSet) { dataSet.setSliceSpace(10); });
        const QImage image = imageOf(*view);
        EXPECT_EQ(pixel(image, along({100, 100}, 60, 270)), c.top) << c.name;
        EXPECT_EQ(view->renderer()->accessibleChartElements().size(), c.elements) << c.name;
    }
}

// Content 200 x 100: a space of 10 is 0.1 of its smaller side.
TEST(PieChartRendererTest, SliceSpaceIsDroppedWhenTheSmallestSliceIsTooThin)
{
    struct Case {
        QList<double> values;
        bool automatic;
        double space;
    } cases[] = {{{1, 29}, true, 0}, {{2, 28}, true, 10}, {{1, 29}, false, 10}};
    for (const Case& c : cases) {
        const auto view = coloured(
            c.values,
            [&](PieChartView&, PieChartDataSet& dataSet) {
                dataSet.setSliceSpace(10);
                dataSet.setAutomaticallyDisableSliceSpacing(c.automatic);
            },
            QRect(0, 0, 200, 100));
        const auto* renderer = dynamic_cast<PieChartRenderer*>(view->renderer().get());
        const auto dataSet = std::dynamic_pointer_cast<PieChartDataSetProtocol>(view->data()->dataSets().first());
        EXPECT_EQ(renderer->getSliceSpace(*dataSet), c.space) << c.values.first();
    }
}

// Radius 32 at (100, 50); the highlighted slice of 348 degrees reaches 50 and keeps a gap of
// 5.73 degrees before the top.
TEST(PieChartRendererTest, AHighlightedSliceKeepsTheRawSpacing)
{
    const auto view = coloured(
        {1, 29},
        [](PieChartView&, PieChartDataSet& dataSet) {
            dataSet.setSliceSpace(10);
            dataSet.setAutomaticallyDisableSliceSpacing(true);
        },
        QRect(0, 0, 200, 100));
    view->highlightValue(std::make_shared<Highlight>(1, 29, 0, -1));
    const QImage image = imageOf(*view);
    EXPECT_EQ(pixel(image, along({100, 50}, 45, 267)), white);
    EXPECT_EQ(pixel(image, along({100, 50}, 45, 250)), blue);
}

TEST(PieChartRendererTest, SlicesOverHalfTheCircleCloseAtTheCentre)
{
    const auto view = coloured({1, 3}, [](PieChartView&, PieChartDataSet& dataSet) { dataSet.setSliceSpace(20); });
    const QImage image = imageOf(*view);
    EXPECT_EQ(pixel(image, along({100, 100}, 6, 135)), blue);
    EXPECT_EQ(pixel(image, along({100, 100}, 6, 315)), white);
}

TEST(PieChartRendererTest, TheRingShowsOnlyBeyondTheHole)
{
    const QColor black(0, 0, 0);
    const QList<std::pair<double, QColor>> cases = {{0.55, black}, {0.5, red}};
    for (const auto& [ring, expected] : cases) {
        const auto view = coloured({1}, [&](PieChartView& pie, PieChartDataSet&) {
            pie.setDrawHoleEnabled(true);
            pie.setTransparentCircleColor(black);
            pie.setTransparentCircleRadiusPercent(ring);
        });
        const QImage image = imageOf(*view);
        EXPECT_EQ(pixel(image, along({100, 100}, 43, 45)), expected) << ring;
        EXPECT_EQ(pixel(image, along({100, 100}, 30, 45)), white) << ring;
    }
}

TEST(PieChartRendererTest, TheHeaderNamesTheChartAndCountsItsSlices)
{
    struct Case {
        const char* name;
        QList<double> values;
        std::optional<QString> description, label, centerText;
        QString header;
    } cases[] = {
        {"three entries", {1, 2, 3}, {}, {}, {}, "Pie Chart. 3 Elements"},
        {"one entry", {5}, {}, {}, {}, "Pie Chart. 1 Element"},
        {"the centre text", {5}, {}, {}, "Total", "Total. 1 Element"},
        {"the set's label", {5}, {}, "Readings", "Total", "Readings. 1 Element"},
        {"an empty description", {5}, "", "Readings", "Total", ". 1 Element"},
    };
    for (const Case& c : cases) {
        const auto view = coloured(c.values, [&](PieChartView& pie, PieChartDataSet& dataSet) {
            dataSet.setLabel(c.label);
            pie.chartDescription()->setText(c.description);
            pie.setCenterText(c.centerText);
        });
        imageOf(*view);
        EXPECT_EQ(labels(*view).first(), c.header) << c.name;
    }
}

TEST(PieChartRendererTest, SliceElementsNameTheirSliceAndValue)
{
    const auto view = coloured({1, 2, 3});
    view->data()->setAccessibilityEntryLabelPrefix(QStringLiteral("Slice"));
    view->data()->setAccessibilityEntryLabelSuffix(QStringLiteral("litre"));
    view->data()->setAccessibilityEntryLabelSuffixIsCount(true);
    imageOf(*view);
    EXPECT_EQ(labels(*view).mid(1), QStringList({"Slice1 : 1.00 litre (16.7 %)", "Slice2 : 2.00 litres (33.3 %)",
                                               "Slice3 : 3.00 litres (50 %)"}));
}

// A drawing writes no slice's text for a reader: the slices are described at the first read of
// the elements after a drawing, once (D draws, R reads, H highlights the second slice).
TEST(PieChartRendererTest, SlicesAreDescribedAtTheFirstReadAfterADrawing)
{
    const std::pair<const char*, qsizetype> cases[] = {
        {"D", 0}, {"HD", 0}, {"DR", 3}, {"HDR", 3}, {"DRR", 3}, {"DRDR", 6}, {"DDR", 3},
    };
    for (const auto& [steps, formatted] : cases) {
        SCOPED_TRACE(steps);
        const auto formatter = std::make_shared<FixedFormatter>(QStringLiteral("v"));
        const auto view = coloured({1, 2, 3}, [&](PieChartView& pie, PieChartDataSet& dataSet) {
            pie.setDrawEntryLabelsEnabled(false);
            dataSet.setDrawValuesEnabled(false);
            dataSet.setValueFormatter(formatter);
        });
        for (const char* step = steps; *step; ++step) {
            if (*step == 'D') {
                imageOf(*view);
            } else if (*step == 'R') {
                EXPECT_EQ(labels(*view).size(), 4);
            } else {
                view->highlightValue(std::make_shared<Highlight>(1, 2, 0, -1));
            }
        }
        EXPECT_EQ(formatter->values.size(), formatted);
    }
}

// Slices keep their paths from one drawing to the next only while nothing they are made of
// changes: a pie drawn, changed and drawn again looks as one first drawn after the change.
TEST(PieChartRendererTest, APieDrawnAgainAfterAChangeLooksAsANewOne)
{
    const std::pair<const char*, Style> changes[] = {
        {"a wider view", [](PieChartView& view, PieChartDataSet&) { view.setFrame(QRect(0, 0, 260, 200)); }},
        {"a smaller view", [](PieChartView& view, PieChartDataSet&) { view.setFrame(QRect(0, 0, 150, 150)); }},
        {"a rotation", [](PieChartView& view, PieChartDataSet&) { view.setRotationAngle(40); }},
        {"half grown", [](PieChartView& view, PieChartDataSet&) { view.chartAnimator()->setPhaseY(0.5); }},
        {"a hole", [](PieChartView& view, PieChartDataSet&) { view.setDrawHoleEnabled(true); }},
        {"slice space", [](PieChartView&, PieChartDataSet& dataSet) { dataSet.setSliceSpace(8); }},
        {"a value of 0", [](PieChartView&, PieChartDataSet& dataSet) { dataSet.entryForIndex(1)->setY(0); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const auto redrawn = coloured({1, 2, 3});
        imageOf(*redrawn);
        change(*redrawn, dynamic_cast<PieChartDataSet&>(*redrawn->data()->dataSets().first()));
        redrawn->notifyDataSetChanged();
        EXPECT_EQ(imageOf(*redrawn), imageOf(*coloured({1, 2, 3}, change)));
    }
}

// Slices of 90, 90 and 180 degrees; the third, highlighted in half-transparent black, is drawn
// out to 82 + 18 in place of its normal slice.
TEST(PieChartRendererTest, AHighlightedSliceIsPushedOutInPlaceOfItsSlice)
{
    const auto view = coloured({1, 1, 2}, [](PieChartView&, PieChartDataSet& dataSet) {
        dataSet.setHighlightColor(QColor(0, 0, 0, 128));
    });
    view->highlightValue(std::make_shared<Highlight>(2, 2, 0, -1));
    const QImage image = imageOf(*view);
    const QColor shifted = pixel(image, along({100, 100}, 95, 200));
    EXPECT_EQ(shifted.red(), shifted.blue());
    EXPECT_EQ(pixel(image, along({100, 100}, 60, 200)), shifted);
    EXPECT_EQ(pixel(image, along({100, 100}, 102, 200)), white);
    const auto elements = view->renderer()->accessibleChartElements();
    ASSERT_EQ(elements.size(), 4);
    EXPECT_TRUE(elements.at(0)->isHeader());
    EXPECT_TRUE(elements.at(1)->isSelected());
    EXPECT_NEAR(elements.at(1)->accessibilityFrame().left(), 0, 0.5);
}

// A selection shift is held to the pie's radius (100 here) outwards and inwards, and what is filled
// of a slice lies within the view: a shift of -2,000,000 made slices two million points across.
TEST(PieChartRendererTest, SlicesAreHeldToTheRadiusAndFilledOnlyWithinTheView)
{
    const struct {
        double shift;
        bool highlighted;
        double radius;
    } cases[] = {{-2e6, false, 200}, {-2e6, true, 200}, {2e6, true, 0}};
    for (const auto& c : cases) {
        const auto view = coloured({1, 1, 2}, [&](PieChartView&, PieChartDataSet& dataSet) {
            dataSet.setSelectionShift(c.shift);
        });
        if (c.highlighted) {
            view->highlightValue(std::make_shared<Highlight>(2, 2, 0, -1));
        }
        RecordingDevice device(200, 200);
        QPainter painter(&device);
        view->drawChart(painter);
        painter.end();
        EXPECT_EQ(view->radius(), c.radius) << c.shift;
        for (const Drawn& drawn : device.drawn()) {
            if (drawn.brush.color() == red || drawn.brush.color() == blue) {
                // The view widened by a point for the antialiasing, and by the cut's rounding.
                EXPECT_TRUE(QRectF(-2, -2, 204, 204).contains(drawn.path.boundingRect()))
                    << c.shift << " " << testing::PrintToString(drawn.path.boundingRect());
            }
        }
    }
}

namespace {

// How a painter is turned about `middle`: by a number of degrees, sheared along x or stretched
// unevenly, as a turned print, a rotated view in a scene or a stretched export turn it.
struct Turn {
    const char* name;
    QTransform transform;
};

QTransform turnedAbout(QPointF middle, const QTransform& turn)
{
    return QTransform::fromTranslate(-middle.x(), -middle.y()) * turn * QTransform::fromTranslate(middle.x(), middle.y());
}

const Turn notTurned{"not turned", QTransform()};
const Turn turned1{"turned 1 degree", QTransform().rotate(1)};
const Turn turned30{"turned 30 degrees", QTransform().rotate(30)};
const Turn turned90{"turned 90 degrees", QTransform().rotate(90)};
const Turn sheared{"sheared", QTransform().shear(0.3, 0)};
const Turn stretched{"stretched", QTransform::fromScale(1.2, 0.8)};

// A pie of `count` equal slices coloured by `colourOf`, without values, hole or transparent
// circle, on a square view `side` points across.
std::unique_ptr<PieChartView> equalSlices(int count, const std::function<QColor(int)>& colourOf, int side)
{
    QList<QColor> colours;
    for (int i = 0; i < count; ++i) {
        colours << colourOf(i);
    }
    return coloured(
        QList<double>(count, 1.0),
        [&](PieChartView& view, PieChartDataSet& set) {
            set.setColors(colours);
            set.setDrawValuesEnabled(false);
            view.setHoleColor(std::nullopt);
            view.setTransparentCircleColor(std::nullopt);
        },
        QRect(0, 0, side, side));
}

// A white picture of 1200 x 600 points at `ratio` device pixels a point.
QImage whitePicture(double ratio)
{
    QImage picture(QSize(1200, 600) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    return picture;
}

// How far a picture lies from what it should show: on average and at most over its compared
// pixels, in levels of 255 of the channel that differs most, and how many differ by more than 64.
struct Apart {
    double mean = 0;
    int far = 0;
    int compared = 0;

    void add(const QColor& expected, const QColor& shown)
    {
        const int apart = std::max({std::abs(expected.red() - shown.red()), std::abs(expected.green() - shown.green()),
                                    std::abs(expected.blue() - shown.blue())});
        mean += (apart - mean) / ++compared;
        far += apart > 64;
    }
};

void PrintTo(const Apart& apart, std::ostream* out)
{
    *out << apart.mean << " levels on average, " << apart.far << " of " << apart.compared << " pixels beyond 64";
}

// The picture of thin slices mixed a run at a time lies within what a pixel's own filter mixes
// of the reference: on average less than 10 levels of 255 apart, and more than 64 in fewer than 1
// pixel of 100.
MATCHER(ShowsTheSlicesMixed, "")
{
    return arg.mean < 10 && arg.far < arg.compared / 100;
}

}

// A pie of 3,000 hair-thin slices (a sixth of a device pixel wide at the rim, a third at twice
// the pixels), the first half red and blue by fours, the second green, opaque or translucent over
// white, is painted a run at a time
// and shows what the slices filled one by one show where antialiasing does not blur them: filled
// at 8 times the pixels without antialiasing, each sample in the colour of its slice, averaged
// down, on a plain painter and on one turned, sheared or stretched about the pie's centre. Qt's
// antialiasing of each slice filled alone lets the background show through every pixel the slices
// share: 30 to 40 levels apart on average, and 45 to 78 with bands of colour where the painter
// was turned and every slice went to Qt alone.
TEST(PieChartRendererTest, HairThinSlicesShowTheirColoursMixed)
{
    const struct {
        double ratio;
        bool hole;
        Turn turn;
        int alpha = 255;
    } cases[] = {{1, false, notTurned}, {2, false, notTurned}, {1, true, notTurned},    {2, true, notTurned},
                 {1, false, turned1},   {2, true, turned30},   {1, false, turned90},    {1, true, sheared},
                 {2, false, stretched}, {1, false, notTurned, 96}, {2, true, turned30, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << (c.hole ? ", hole, " : ", ") << c.turn.name
                                        << ", alpha " << c.alpha);
        QList<QColor> colours;
        for (int i = 0; i < 3000; ++i) {
            QColor colour = i >= 1500 ? QColor(0, 160, 0) : i / 4 % 2 ? blue : red;
            colour.setAlpha(c.alpha);
            colours << colour;
        }
        const auto view = coloured(QList<double>(3000, 1.0), [&](PieChartView& v, PieChartDataSet& set) {
            set.setColors(colours);
            set.setDrawValuesEnabled(false);
            v.setDrawHoleEnabled(c.hole);
            v.setHoleColor(std::nullopt);
            v.setTransparentCircleColor(std::nullopt);
        });
        const QTransform turn = turnedAbout(view->centerCircleBox(), c.turn.transform);
        const auto canvas = [](double ratio) {
            QImage image(QSize(200, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            return image;
        };
        QImage gathered = canvas(c.ratio);
        QPainter painter(&gathered);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(turn);
        view->drawChart(painter);
        painter.end();
        QImage samples = canvas(8 * c.ratio);
        QPainter reference(&samples);
        reference.setTransform(turn);
        const QPointF center = view->centerCircleBox();
        const double r = view->radius();
        const double inner = c.hole ? r * view->holeRadiusPercent() : 0;
        for (int i = 0; i < 3000; ++i) {
            const double start = 270 + 0.12 * i;
            QPainterPath slice;
            slice.moveTo(along(center, r, start));
            slice.arcTo(QRectF(center.x() - r, center.y() - r, 2 * r, 2 * r), -start, -0.12);
            slice.lineTo(along(center, inner, start + 0.12));
            slice.arcTo(QRectF(center.x() - inner, center.y() - inner, 2 * inner, 2 * inner), -start - 0.12, 0.12);
            reference.fillPath(slice, colours.at(i));
        }
        reference.end();
        const QImage alone = samples.scaled(gathered.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Apart apart;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                apart.add(alone.pixelColor(x, y), gathered.pixelColor(x, y));
            }
        }
        EXPECT_THAT(apart, ShowsTheSlicesMixed());
    }
}

// A pie of 6,000 to 100,000 slices (the first half red and blue by fours, the second green) on a
// square view 5,000 or 10,000 points across, drawn in part into a 1200 x 600 picture, moved,
// clipped, and turned, sheared or stretched about the picture's middle: its slices, under a
// pixel to six pixels wide where they show, show what they show filled at 8 times the pixels,
// each sample in the colour of its slice, averaged down, within what HairThinSlicesShowTheirColoursMixed
// allows, on every eighth pixel of every eighth row; and the run reckons the colours of no pixel
// beyond the picture or the painter's clip: it reckoned every pixel of the pie within the view,
// 400 MB at 10,000 points. Moved 5e13 points away, the pie shows nothing and nothing is reckoned.
// Where a slice or a run of a few slices a few pixels wide went to Qt alone, the background
// showed between them.
TEST(PieChartRendererTest, APartOfABigPieIsPaintedOnlyWhereItShows)
{
    const struct {
        int count;
        int side;
        double ratio;
        std::optional<QPointF> spot;  // the point moved to the picture's middle, in radii from the centre
        QRectF clip;
        Turn turn;
        bool shows;
    } cases[] = {{20000, 5000, 1, std::nullopt, {}, notTurned, true},
                 {20000, 5000, 2, QPointF(0, -1), {}, notTurned, true},
                 {20000, 10000, 1, QPointF(0, 0), {}, notTurned, true},
                 {20000, 10000, 2, QPointF(0, -1), {300, 150, 600, 300}, notTurned, true},
                 {20000, 10000, 2, QPointF(1.06, 0.2), {}, notTurned, true},
                 {20000, 10000, 2, QPointF(1e10, 0), {}, notTurned, false},
                 {10000, 10000, 2, QPointF(0, -1), {}, notTurned, true},
                 {10000, 10000, 2, QPointF(0.3, -0.5), {}, notTurned, true},
                 {20000, 10000, 2, QPointF(0, -0.5), {}, notTurned, true},
                 {20000, 10000, 2, QPointF(0.6, 0.6), {}, notTurned, true},
                 {10000, 10000, 1, QPointF(0, -1), {}, turned1, true},
                 {20000, 10000, 2, QPointF(0.5, -0.5), {}, turned30, true},
                 {20000, 5000, 1, QPointF(0, 0), {}, turned90, true},
                 {10000, 10000, 2, QPointF(0, -0.8), {300, 150, 600, 300}, sheared, true},
                 {20000, 10000, 1, QPointF(-0.7, 0), {}, stretched, true},
                 {6000, 5000, 2, QPointF(0, 0), {}, notTurned, true},
                 {6000, 5000, 2, QPointF(0.1, 0.05), {}, turned30, true},
                 {100000, 5000, 2, QPointF(0, 0), {}, notTurned, true},
                 {100000, 10000, 3, QPointF(0.02, -0.01), {}, notTurned, true},
                 {100000, 5000, 3, QPointF(-0.1, 0.05), {}, turned30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " slices, " << c.side << " points at ratio " << c.ratio << " to "
                                        << testing::PrintToString(c.spot) << " " << testing::PrintToString(c.clip)
                                        << ", " << c.turn.name);
        const auto colourOf = [&](int i) { return i >= c.count / 2 ? QColor(0, 160, 0) : i / 4 % 2 ? blue : red; };
        const auto view = equalSlices(c.count, colourOf, c.side);
        const QPointF center = view->centerCircleBox();
        const double r = view->radius();
        const QPointF move = c.spot ? QPointF(600, 300) - (center + *c.spot * r) : QPointF();
        const QTransform transform =
            QTransform::fromTranslate(move.x(), move.y()) * turnedAbout(QPointF(600, 300), c.turn.transform);
        QImage picture = whitePicture(c.ratio);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!c.clip.isEmpty()) {
            painter.setClipRect(c.clip);
        }
        painter.setTransform(transform);
        QPainterPath disc;
        disc.addEllipse(center, r, r);
        const QRect reckoned = ThinSliceRun::textureArea(painter, disc, view->viewPortHandler()->chartBounds());
        view->drawChart(painter);
        painter.end();
        // A clip set before the painter was turned is known within the steps of Qt's region of it.
        const QRect shown = c.clip.isEmpty()
            ? picture.rect()
            : QTransform::fromScale(c.ratio, c.ratio).mapRect(c.clip).toRect().adjusted(-4, -4, 4, 4);
        EXPECT_EQ(reckoned.isEmpty(), !c.shows);
        EXPECT_TRUE(reckoned.isEmpty() || shown.contains(reckoned)) << testing::PrintToString(reckoned);
        const QTransform back = transform.inverted();
        const auto sample = [&](QPointF point) {
            const QPointF off = back.map(point) - center;
            if ((!c.clip.isEmpty() && !c.clip.contains(point)) || std::hypot(off.x(), off.y()) > r) {
                return white;
            }
            const double angle = std::fmod(std::atan2(off.y(), off.x()) * 180 / std::numbers::pi + 90 + 720, 360);
            return colourOf(std::min(c.count - 1, int(angle / (360.0 / c.count))));
        };
        Apart apart;
        for (int y = 1; y < picture.height(); y += 8) {
            for (int x = 1; x < picture.width(); x += 8) {
                std::array<double, 3> mean{};
                for (int k = 0; k < 64; ++k) {
                    const QColor ink = sample(QPointF(x + (k % 8 + 0.5) / 8, y + (k / 8 + 0.5) / 8) / c.ratio);
                    mean = {mean[0] + ink.red() / 64.0, mean[1] + ink.green() / 64.0, mean[2] + ink.blue() / 64.0};
                }
                apart.add(QColor(int(std::lround(mean[0])), int(std::lround(mean[1])), int(std::lround(mean[2]))),
                          picture.pixelColor(x, y));
            }
        }
        EXPECT_THAT(apart, ShowsTheSlicesMixed());
    }
}

// A part of a pie whose slices are several device pixels wide where they show (2,000 or 3,000 on a
// view 10,000 points across, the picture's middle three quarters of the radius from the centre):
// each device pixel within one slice shows that slice's colour, and each about the edge between two
// the mix of them, within 40 levels of 255 of what it shows filled at 8 times the pixels, each
// sample in the colour of its slice, averaged down (36 at most), on average within 2: a pixel
// taken as within a slice half a table entry too far from its edge was 64 apart. Opaque,
// translucent over white, and neighbours a level apart, on a plain, a turned and a stretched
// painter, every sixth pixel of every sixth row.
TEST(PieChartRendererTest, EachPixelOfAPartShowsItsSliceOrTheMixAtItsEdge)
{
    const QColor darker(200, 0, 0);
    const QColor lighter(201, 0, 0);
    const struct {
        const char* name;
        int count;
        double ratio;
        QPointF spot;
        Turn turn;
        std::function<QColor(int)> colourOf;
    } cases[] = {
        {"red and blue", 2000, 2, QPointF(0, -0.75), notTurned, [](int i) { return i % 2 ? blue : red; }},
        {"red and blue", 3000, 3, QPointF(0.53, -0.53), turned30, [](int i) { return i % 2 ? blue : red; }},
        {"translucent", 2000, 2, QPointF(-0.75, 0), notTurned,
         [](int i) { return i % 2 ? QColor(0, 0, 255, 128) : QColor(255, 0, 0, 96); }},
        {"a level apart", 2000, 2, QPointF(0, 0.75), notTurned,
         [&](int i) { return i % 8 == 7 ? blue : i % 2 ? lighter : darker; }},
        {"a level apart", 3000, 3, QPointF(0.75, 0), stretched,
         [&](int i) { return i % 8 == 7 ? blue : i % 2 ? lighter : darker; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << c.count << " slices at ratio " << c.ratio << " to "
                                        << testing::PrintToString(c.spot) << ", " << c.turn.name);
        const auto view = equalSlices(c.count, c.colourOf, 10000);
        const QPointF center = view->centerCircleBox();
        const QPointF move = QPointF(600, 300) - (center + c.spot * view->radius());
        const QTransform transform =
            QTransform::fromTranslate(move.x(), move.y()) * turnedAbout(QPointF(600, 300), c.turn.transform);
        QImage picture = whitePicture(c.ratio);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(transform);
        view->drawChart(painter);
        painter.end();
        const QTransform back = transform.inverted();
        const auto sample = [&](QPointF point) {
            const QPointF off = back.map(point) - center;
            const double angle = std::fmod(std::atan2(off.y(), off.x()) * 180 / std::numbers::pi + 90 + 720, 360);
            const QColor ink = c.colourOf(std::min(c.count - 1, int(angle / (360.0 / c.count))));
            const double a = ink.alphaF();
            return std::array<double, 3>{ink.red() * a + 255 * (1 - a), ink.green() * a + 255 * (1 - a),
                                         ink.blue() * a + 255 * (1 - a)};
        };
        int widest = 0;
        Apart apart;
        for (int y = 0; y < picture.height(); y += 6) {
            for (int x = y / 6 % 6; x < picture.width(); x += 6) {
                std::array<double, 3> mean{};
                for (int k = 0; k < 64; ++k) {
                    const auto ink = sample(QPointF(x + (k % 8 + 0.5) / 8, y + (k / 8 + 0.5) / 8) / c.ratio);
                    mean = {mean[0] + ink[0] / 64, mean[1] + ink[1] / 64, mean[2] + ink[2] / 64};
                }
                const QColor expected(int(std::lround(mean[0])), int(std::lround(mean[1])), int(std::lround(mean[2])));
                const QColor shown = picture.pixelColor(x, y);
                apart.add(expected, shown);
                widest = std::max({widest, std::abs(expected.red() - shown.red()),
                                   std::abs(expected.green() - shown.green()), std::abs(expected.blue() - shown.blue())});
            }
        }
        EXPECT_LE(widest, 40) << testing::PrintToString(apart);
        EXPECT_LT(apart.mean, 2) << testing::PrintToString(apart);
    }
}

// A run of two slices on a ring from `hole` to `radius` points about the middle of a 1200 x 600
// picture at `ratio` pixels a point, the painter turned about it: the run reckons the colours of
// every device pixel whose centre lies on the ring, within a pixel of it, and of none a device
// pixel and a half or more beyond it or within the hole (filled over them): a part of a pie within
// its hole reckoned every pixel of the picture.
TEST(PieChartRendererTest, ARunReckonsThePixelsOfItsRingAlone)
{
    const struct {
        double radius;
        double hole;
        double ratio;
        Turn turn;
    } cases[] = {{4000, 2000, 2, notTurned}, {4000, 0, 2, notTurned}, {200, 100, 1, notTurned}, {200, 100, 3, turned30},
                 {700, 400, 2, sheared},      {500, 0, 1, stretched},   {900, 650, 2, turned90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " from " << c.hole << " at ratio " << c.ratio << ", " << c.turn.name);
        QImage picture(QSize(1200, 600) * c.ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(c.ratio);
        const QPointF center(600, 300);
        QPainter painter(&picture);
        painter.setTransform(turnedAbout(center, c.turn.transform));
        const QTransform back = painter.deviceTransform().inverted();
        ThinSliceRun run(painter, center, c.radius, c.hole, back.mapRect(QRectF(picture.rect())), true);
        run.add(0, 180, red);
        run.add(180, 180, blue);
        QPainterPath ring;
        ring.addEllipse(center, c.radius, c.radius);
        ring.addEllipse(center, c.hole, c.hole);
        const qint64 reckoned = run.reckonedPixels(painter, ring, back.mapRect(QRectF(picture.rect())));
        painter.end();
        // The pixels whose centres lie on the ring narrowed, and widened, by `pixels` device pixels.
        const auto onRing = [&](double pixels) {
            const double most = c.turn.transform.isIdentity() ? c.ratio : 2 * c.ratio;
            qint64 count = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QPointF off = back.map(QPointF(x + 0.5, y + 0.5)) - center;
                    const double distance = std::hypot(off.x(), off.y());
                    count += distance >= c.hole - pixels / most && distance <= c.radius + pixels / most;
                }
            }
            return count;
        };
        EXPECT_LE(onRing(-1), reckoned);
        EXPECT_LE(reckoned, onRing(4));
    }
}

// The hole and its translucent ring reach Qt only within what can show of the view: filled
// whole, the hole of a part of a pie 20,000 points across in a picture at 3 pixels a point took
// Qt 37 ms.
TEST(PieChartRendererTest, TheHoleReachesQtOnlyWhereItCanShow)
{
    const struct {
        QRectF clip;
        QRectF reach;  // the view, or the clip, widened by a point and the cut's rounding
    } cases[] = {{{}, {-2, -2, 204, 204}}, {{150, 150, 50, 50}, {148, 148, 54, 54}}, {{0, 80, 40, 40}, {-2, 78, 44, 44}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.clip));
        const auto view = pieView({1, 2, 3}, QRect(0, 0, 200, 200), [](PieChartView& v, PieChartDataSet& set) {
            set.setDrawValuesEnabled(false);
            v.setExtraOffsets(-400, -400, -400, -400);
        });
        const std::vector<Drawn> drawns = recordedStage(*view, &DataRenderer::drawExtras, c.clip);
        ASSERT_EQ(drawns.size(), 2u);
        for (const Drawn& drawn : drawns) {
            EXPECT_TRUE(c.reach.contains(drawn.path.boundingRect())) << testing::PrintToString(drawn.path.boundingRect());
        }
    }
}

// Eight slices of 45 degrees on a ring from 120 points out to the rim of a pie larger than its
// 200 x 200 view, whose corners lie 141 points from the centre: a slice that nothing of lies
// within the view, or within the painter's clip, does not reach Qt, the ones across a corner do.
TEST(PieChartRendererTest, OnlySlicesWithinTheViewReachQt)
{
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::gray, Qt::black};
    const struct {
        double rotation;
        QRectF clip;
        QList<int> reaching;  // the slices' indices
    } cases[] = {{22.5, {}, {0, 2, 4, 6}},
                 {0, {}, {0, 1, 2, 3, 4, 5, 6, 7}},
                 {0, {100, 0, 100, 100}, {6, 7}},
                 {0, {150, 150, 50, 50}, {0, 1}},
                 {22.5, {0, 0, 30, 30}, {4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << testing::PrintToString(c.clip));
        const auto view = pieView(QList<double>(8, 1.0), QRect(0, 0, 200, 200), [&](PieChartView& v, PieChartDataSet& set) {
            set.setColors(colours);
            set.setSelectionShift(0);
            v.setExtraOffsets(-200, -200, -200, -200);
            v.setRotationAngle(c.rotation);
            v.setHoleColor(std::nullopt);
            v.setTransparentCircleColor(std::nullopt);
        });
        view->setHoleRadiusPercent(120 / view->radius());
        QList<int> reaching;
        for (const Drawn& drawn : recordedStage(*view, &DataRenderer::drawData, c.clip)) {
            reaching << int(colours.indexOf(drawn.brush.color()));
        }
        EXPECT_EQ(reaching, c.reaching);
    }
}

TEST(PieChartRendererTest, HighlightsNamingNoSliceDrawNothing)
{
    const auto plain = coloured({1, 1, 2});
    const QImage expected = imageOf(*plain);
    const QList<Highlight> highlights = {{std::numeric_limits<double>::quiet_NaN(), 1, 0, -1},
                                         {-1, 1, 0, -1},
                                         {3, 1, 0, -1},
                                         {0, 1, 1, -1}};
    for (const Highlight& highlight : highlights) {
        const auto view = coloured({1, 1, 2});
        view->setHighlighted({std::make_shared<Highlight>(highlight)});
        EXPECT_EQ(imageOf(*view), expected) << highlight.description().toStdString();
    }
}

// --- Values ---------------------------------------------------------------------------------------

// One slice of 360 degrees: its middle points straight down from (100, 100).
TEST(PieChartRendererTest, InsideValuesStandOnTheRingsMiddle)
{
    const QSizeF block = textSize(QStringLiteral("\u2588"), {systemFont(20), Qt::black, TextAlignment::Left});
    struct Case {
        const char* name;
        bool hole;
        double angle;
        QPointF center;
    } cases[] = {
        {"with a hole", true, 0, {100, 175}},
        {"without a hole", false, 0, {100, 170}},
        // Rotated, the text's centre goes to the point its corner would take.
        {"rotated", true, 90, {100 - 0.5 * block.width(), 175 - 0.5 * block.height()}},
    };
    for (const Case& c : cases) {
        const auto view = inked({1}, [&](PieChartView& pie, PieChartDataSet& dataSet) {
            pie.setDrawHoleEnabled(c.hole);
            dataSet.setValueLabelAngle(c.angle);
        });
        const QPointF center = inkCenter(imageOf(*view));
        EXPECT_NEAR(center.x(), c.center.x(), 1.0) << c.name;
        EXPECT_NEAR(center.y(), c.center.y(), 1.0) << c.name;
    }
}

// A value and a label of one text in two fonts are each centred by their width in their own font,
// in every drawing (a width is kept per font and text).
TEST(PieChartRendererTest, ATextIsCentredByItsWidthInItsOwnFont)
{
    const auto view = inked({1}, [](PieChartView& pie, PieChartDataSet& dataSet) {
        pie.setDrawEntryLabelsEnabled(true);
        dataSet.setEntryLabelFont(systemFont(40));
        dataSet.setEntryLabelColor(Qt::black);
        std::dynamic_pointer_cast<PieChartDataEntry>(dataSet.entryForIndex(0))->setLabel(QStringLiteral("\u2588"));
    });
    for (const char* drawing : {"first", "second"}) {
        EXPECT_NEAR(inkCenter(imageOf(*view)).x(), 100, 1.0) << drawing;
    }
}

// A view 400 wide: the pie of radius 100 at (200, 100). Outside values hang beside the end of
// their value line: left of it on the left half, right of it on the right half.
TEST(PieChartRendererTest, OutsideValuesFollowTheirValueLine)
{
    struct Case {
        const char* name;
        double rotation;
        bool variable;
        double textLeft, textRight;
    } cases[] = {
        {"left, no horizontal segment", 0, true, -1, 200 - 97.5 - 5},
        {"left, fixed horizontal segment", 0, false, -1, 200 - 97.5 - 30 - 5},
        {"right", 180, true, 200 + 97.5 + 5, -1},
    };
    for (const Case& c : cases) {
        const auto view = inked(
            {1},
            [&](PieChartView& pie, PieChartDataSet& dataSet) {
                pie.setRotationAngle(c.rotation);
                dataSet.setYValuePosition(PieChartValuePosition::outsideSlice);
                dataSet.setValueLineColor(QColor(250, 250, 250));
                dataSet.setValueLineVariableLength(c.variable);
            },
            QRect(0, 0, 400, 200));
        const QRect ink = ImageInk::inkBounds(imageOf(*view));
        if (c.textLeft >= 0) {
            EXPECT_NEAR(ink.left(), c.textLeft, 1.0) << c.name;
        } else {
            EXPECT_NEAR(ink.right() + 1, c.textRight, 1.0) << c.name;
        }
    }
}

// A value line whose bend or end lies at no place (an endless or undefined part length) is left
// out with its texts; a wide pen to such a point kept the stroker busy for minutes.
TEST(PieChartRendererTest, AValueLineToNoPlaceIsLeftOutWithItsTexts)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<std::pair<double, double>> cases = {{inf, 0.4}, {0.3, nan}, {0.3, inf}, {nan, 0.4}};
    for (const auto& [part1, part2] : cases) {
        const auto view = inked({1}, [&](PieChartView&, PieChartDataSet& dataSet) {
            dataSet.setYValuePosition(PieChartValuePosition::outsideSlice);
            dataSet.setValueLineColor(QColor(0, 0, 0));
            dataSet.setValueLineWidth(10000);
            dataSet.setValueLineVariableLength(false);
            dataSet.setValueLinePart1Length(part1);
            dataSet.setValueLinePart2Length(part2);
        });
        EXPECT_TRUE(ImageInk::inkBounds(imageOf(*view)).isEmpty()) << part1 << " " << part2;
    }
}

// The line starts halfway across the ring from the hole's edge at a part-1 offset of 0.75.
TEST(PieChartRendererTest, ValueLinesStartAtTheirOffset)
{
    const QList<std::pair<bool, double>> cases = {{true, 87.5}, {false, 75}};
    for (const auto& [hole, start] : cases) {
        const auto view = inked({1}, [&](PieChartView& pie, PieChartDataSet& dataSet) {
            pie.setDrawHoleEnabled(hole);
            dataSet.setYValuePosition(PieChartValuePosition::outsideSlice);
            dataSet.setValueTextColor(white);
            dataSet.setValueLineWidth(2);
            dataSet.setValueLineColor(QColor(0, 0, 0));
        });
        const QRect ink = ImageInk::inkBounds(imageOf(*view));
        EXPECT_NEAR(ink.top(), 100 + start, 1.0) << hole;
    }
}

// Slices of 10 (or 10.5) and the rest: at a threshold of 10 the first loses its text and keeps
// its 6 x 6 icon.
TEST(PieChartRendererTest, ThinSlicesKeepOnlyTheirIcon)
{
    QImage icon(6, 6, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::black);
    const auto chartIcon = std::make_shared<ChartImage>(icon);
    struct Case {
        double first;
        int leastInk, mostInk;
    } cases[] = {{10, 6, 7}, {10.5, 11, 20}};
    for (const auto& [first, leastInk, mostInk] : cases) {
        const auto view = inked({first, 360 - first}, [&](PieChartView& pie, PieChartDataSet& dataSet) {
            pie.setSliceTextDrawingThreshold(10);
            dataSet.setValueColors({Qt::black, white});
            dataSet.setDrawIconsEnabled(true);
            dataSet.entryForIndex(0)->setIcon(chartIcon);
        });
        const int inkWidth = ImageInk::inkBounds(imageOf(*view)).width();
        EXPECT_GE(inkWidth, leastInk) << first;
        EXPECT_LE(inkWidth, mostInk) << first;
    }
}

TEST(PieChartRendererTest, PercentValuesShareTheSum)
{
    auto formatter = std::make_shared<FixedFormatter>(QStringLiteral("x"));
    const auto view = inked({1, 3}, [&](PieChartView& pie, PieChartDataSet& dataSet) {
        pie.setUsePercentValuesEnabled(true);
        dataSet.setValueFormatter(formatter);
    });
    formatter->values.clear();
    QImage canvas = ImageInk::whiteCanvas();
    QPainter painter(&canvas);
    view->renderer()->drawValues(painter);
    EXPECT_EQ(formatter->values, QList<double>({25, 75}));
}

// Without a value-line colour the value stage ends; slices, hole and centre text stay.
TEST(PieChartRendererTest, AValueLineWithoutColourEndsOnlyTheValues)
{
    const auto view = coloured({1, 1}, [](PieChartView& pie, PieChartDataSet& dataSet) {
        pie.setDrawHoleEnabled(true);
        pie.setHoleColor(QColor(0, 255, 0));
        pie.setCenterText(QStringLiteral("\u2588"));
        dataSet.setYValuePosition(PieChartValuePosition::outsideSlice);
        dataSet.setValueLineColor(std::nullopt);
        dataSet.setValueTextColor(Qt::black);
    });
    const QImage image = imageOf(*view);
    EXPECT_EQ(pixel(image, along({100, 100}, 60, 315)), red);
    EXPECT_EQ(pixel(image, along({100, 100}, 30, 315)), QColor(0, 255, 0));
    EXPECT_LT(pixel(image, QPointF(100, 100)).lightness(), 60);
    // Where the right slice's value would hang.
    EXPECT_TRUE(ImageInk::inkBounds(image.copy(183, 80, 17, 40)).isEmpty());
}

namespace {

// A set that counts the reads of its entries.
class CountingPieSet : public PieChartDataSet {
public:
    using PieChartDataSet::PieChartDataSet;
    std::shared_ptr<ChartDataEntry> entryForIndex(qint64 index) const override
    {
        ++reads;
        return PieChartDataSet::entryForIndex(index);
    }
    mutable qint64 reads = 0;
};

}

// With percent values, the slices' sum is taken once a draw, not once a slice: a draw reads each
// of 400 entries a few times, not 400 times.
TEST(PieChartRendererTest, PercentValuesSumTheSlicesOnceADraw)
{
    ChartDataEntryList entries;
    for (int i = 0; i < 400; ++i) {
        entries.append(std::make_shared<PieChartDataEntry>(1.0 + i % 3));
    }
    const auto dataSet = std::make_shared<CountingPieSet>(entries);
    PieChartView view(QRect(0, 0, 300, 300));
    view.legend()->setEnabled(false);
    view.setUsePercentValuesEnabled(true);
    view.setData(std::make_shared<PieChartData>(ChartDataSetList{dataSet}));
    view.highlightValue(3, 0, 0);
    dataSet->reads = 0;
    imageOf(view);
    EXPECT_GT(dataSet->reads, 400);
    EXPECT_LT(dataSet->reads, 20 * 400);
}
