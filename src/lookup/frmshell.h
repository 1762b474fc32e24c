// The lookup window "计算图表查询": one handbook table (or, from the chart
// reader, one calibrated chart) for one request, the frame "插值计算" with
// its six boxes, two query lines and "退出".
//
// A window that needs a coefficient fills a lookup::Request and calls
// runLookup() (modal: it returns when the window has closed) or showLookup()
// (modeless, for a chart read with the magnifier). The window runs the
// request's set-up, lets the user pick two cells or type the points, and on
// closing, whichever way, hands the result back once: into the asking
// window's cell through `writeCell`, or as a coefficient in the outcome
// (closedWith()) that the asking handler takes. A lookup closed without a
// result hands back nothing.
// One lookup window at a time: a new request closes an open one; a lookup
// whose asking window goes away closes without handing anything back.
// From the keys: Tab leaves the table, Enter or Space on a cell picks it as
// a click does, and Esc closes the window as "退出" does.
// A screen reader is told what each pick took (the cell's value, the boxes
// it filled and y once there is one), and hears the table's columns and
// rows by the axis values shown above and beside them.
#pragma once

#include "lookup/core/chartpick.h"
#include "lookup/core/interpolationboxes.h"
#include "lookup/core/lookuprequest.h"
#include "lookup/magnifier.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class ChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

// Writes a looked-up text into value cell `row` of the asking window.
using AskerCellWriter = std::function<void(int row, const QString& text)>;

// What a closed lookup gave: the result y (empty when none) and where it
// went.
struct LookupOutcome {
    bool given = false;
    QString y;
    lookup::HandBack handBack;
};

class FrmShell : public QWidget {
    Q_OBJECT
public:
    FrmShell(QWidget* asker, const lookup::Request& req, AskerCellWriter writeCell);
    ~FrmShell() override;

    const lookup::Request& request() const { return m_req; }
    const lookup::SetUp& setUp() const { return m_setUp; }
    QString boxText(int box) const { return m_boxes.text(InterpolationBoxes::Box(box)); }
    QString queryLine0() const;
    QString queryLine7() const;
    // The area that shows a chart in the table's place; the chart reader puts
    // its picture into it.
    QWidget* chartArea() const { return m_chartArea; }
    // The chart picture shown (none for a table), the magnifier (none until
    // it was first shown), the switch "启用放大镜" and the readout line.
    ChartView* chartView() const { return m_chartView; }
    Frmlens* magnifier() const { return m_lens; }
    QCheckBox* magnifierSwitch() const { return Check1; }
    QString readout() const;
    int nextChartPoint() const { return m_picker.nextPoint(); }
    // The pier-contraction chart follows the asking window's pier type,
    // asked at every mouse move; a chart click writes its result into the
    // asker's pier row only while `stillWes` says the asker is on the WES
    // weir.
    void setPierTypeSource(std::function<int()> pierType, std::function<bool()> stillWes);

    // Event handlers, public so that tests run what a user's action runs.
    void MSFlexGrid2_Click(int row, int col);
    void Textm1_Change(int box, const QString& text);
    void CmdE1_Click();
    void Check1_Click();
    void Pic_MouseMove(const chart::Reading& r);
    void Pic_Click(const chart::Reading& r);
    // Shows the magnifier beside the lookup (the switch checked).
    void showMagnifier();
    // Closes without handing anything back (the asking window went away).
    void abandon();

signals:
    void closedWith(const LookupOutcome& outcome);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void showTable(const LookupTable& t);
    void showChart(lookup::Chart c);
    void refreshBoxes();
    // Tells a screen reader what the pick of cell (row, col) took; `before`
    // holds the boxes' texts before it.
    void tellPick(int row, int col, const std::array<QString, 6>& before);
    LookupOutcome handBack();

    lookup::Request m_req;
    lookup::SetUp m_setUp;
    QPointer<QWidget> m_asker;
    AskerCellWriter m_writeCell;
    InterpolationBoxes m_boxes;
    InterpolationBoxes::Axes m_axes;
    bool m_closed = false;
    bool m_abandoned = false;
    int m_toldRow = -1;  // the cell whose pick a reader was told last
    int m_toldCol = -1;

    QTableWidget* MSFlexGrid2 = nullptr;
    QWidget* m_chartArea = nullptr;
    QScrollArea* m_chartScroll = nullptr;
    ChartView* m_chartView = nullptr;
    ChartPicker m_picker;
    QPointer<Frmlens> m_lens;
    std::function<bool()> m_askerStillWes;
    QGroupBox* Frame2 = nullptr;
    std::array<QLineEdit*, 6> Textm1{};
    std::array<QLabel*, 9> Label1{};
    QCheckBox* Check1 = nullptr;
    QPushButton* CmdE1 = nullptr;
};

// The open lookup window, or nullptr.
FrmShell* currentLookup();
// Opens a lookup on `req` for `asker` and waits until it has closed.
LookupOutcome runLookup(QWidget* asker, const lookup::Request& req,
                        AskerCellWriter writeCell = AskerCellWriter());
// Opens a lookup without waiting (a chart read with the magnifier); its
// outcome comes with the window's closedWith().
FrmShell* showLookup(QWidget* asker, const lookup::Request& req,
                     AskerCellWriter writeCell = AskerCellWriter());
