#include "tunnels/frmgatetables.h"

#include "platform/captions.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/picturepainter.h"
#include "platform/twips.h"
#include "tunnels/core/gatetables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace gatetables;

namespace {

void fillTable(ParamGrid* g, int rows, int cols, int colTwips, const QStringList& texts)
{
    g->setCols(cols);
    g->setRows(rows);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setAutoFloat(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < cols; ++c) {
        g->setColWidthTwips(c, colTwips);
        g->setColAlignment(c, Qt::AlignCenter);
    }
    for (int k = 0; k < texts.size(); ++k)
        g->setTextMatrix(k / cols, k % cols, texts[k]);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// A table shown whole, without scrolling.
void fitWhole(ParamGrid* g)
{
    int w = 0, h = 0;
    for (int c = 0; c < g->Cols(); ++c)
        w += g->columnWidth(c);
    for (int r = 0; r < g->Rows(); ++r)
        h += g->rowHeight(r);
    g->setFixedSize(w + 2 * g->frameWidth(), h + 2 * g->frameWidth());
}

// The diagonal header over the radial table's corner: c/a at the top right,
// eps in the middle, e/a at the bottom left, parted by two lines.
QImage diagonalHeader(QSize size)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    PicturePainter p(img);
    const int w = size.width(), h = size.height();
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, 0, w, h * 2 / 3);
    p.drawLine(0, 0, w * 2 / 3, h);
    p.drawRect(0, 0, w - 1, h - 1);
    p.drawText(QRect(w / 2, 2, w / 2 - 4, h / 3), Qt::AlignRight | Qt::AlignTop, QStringLiteral("c/a"));
    p.drawText(QRect(w / 2, h / 2, w / 2 - 4, h / 2 - 2), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("ε"));
    p.drawText(QRect(4, h / 2, w / 2, h / 2 - 2), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("e/a"));
    return p.picture();
}

}  // namespace

GateTablesFrame::GateTablesFrame(QWidget* parent, std::function<QString()> gateOpening)
    : QFrame(parent), m_gateOpening(std::move(gateOpening))
{
    setObjectName(QStringLiteral("Frame7"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* Label17 = named<QLabel>(this, "Label17", planeCaption());
    auto* Label20 = named<QLabel>(this, "Label20", radialCaption());
    MSFlexGrid5 = named<ParamGrid>(this, "MSFlexGrid5");
    MSFlexGrid6 = named<ParamGrid>(this, "MSFlexGrid6");
    fillTable(MSFlexGrid5, PlaneRows, PlaneCols, 1200, planeTable());
    fillTable(MSFlexGrid6, RadialRows, RadialCols, 1050, radialTable());
    MSFlexGrid6->setRowHeightTwips(0, 800);
    fitWhole(MSFlexGrid5);
    fitWhole(MSFlexGrid6);

    // The header covers the corner cell (0, 0) but for its edge.
    auto* Picture3 = named<QLabel>(MSFlexGrid6->viewport(), "Picture3");
    const QRect corner = MSFlexGrid6->visualRect(MSFlexGrid6->model()->index(0, 0));
    Picture3->setGeometry(corner.adjusted(0, 0, -1, -1));
    Picture3->setPixmap(compactPixmap(diagonalHeader(Picture3->size())));

    auto* Label16 = named<QLabel>(this, "Label16", QStringLiteral("闸孔高度a"));
    Text9 = named<QLineEdit>(this, "Text9");
    Label15 = named<QLabel>(this, "Label15", QStringLiteral("e/a="));
    auto* Label19 = named<QLabel>(this, "Label19", QStringLiteral("弧形闸门转轴离洞底的高度c"));
    Text10 = named<QLineEdit>(this, "Text10");
    Label18 = named<QLabel>(this, "Label18", QStringLiteral("c/a="));
    for (QLineEdit* box : {Text9, Text10}) {
        installNumericFilter(box);
        box->setFixedWidth(twipsToPx(900));
    }
    for (QLabel* ratio : {Label15, Label18}) {
        ratio->setStyleSheet(QStringLiteral("color: blue;"));
        ratio->setMinimumWidth(twipsToPx(1400));
    }
    Cmd5 = named<QPushButton>(this, "Cmd5", QStringLiteral("返回"));
    labelEach({{Label17, MSFlexGrid5}, {Label20, MSFlexGrid6}, {Label16, Text9}, {Label19, Text10}});

    auto* tables = new QGridLayout;
    tables->addWidget(Label17, 0, 0);
    tables->addWidget(Label20, 0, 1);
    tables->addWidget(MSFlexGrid5, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    tables->addWidget(MSFlexGrid6, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    auto* bottom = new QHBoxLayout;
    for (QWidget* wdg : std::initializer_list<QWidget*>{Label16, Text9, Label15, Label19, Text10, Label18})
        bottom->addWidget(wdg);
    bottom->addStretch(1);
    bottom->addWidget(Cmd5);
    tables->setRowStretch(2, 1);
    tables->setColumnStretch(2, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(tables, 1);
    outer->addLayout(bottom);

    connect(Text9, &QLineEdit::textChanged, this, &GateTablesFrame::Text9_Change);
    connect(Text10, &QLineEdit::textChanged, this, &GateTablesFrame::Text10_Change);
    connect(MSFlexGrid5, &ParamGrid::gridClicked, this, &GateTablesFrame::MSFlexGrid5_Click);
    connect(MSFlexGrid6, &ParamGrid::gridClicked, this, &GateTablesFrame::MSFlexGrid6_Click);
    connect(Cmd5, &QPushButton::clicked, this, &GateTablesFrame::Cmd5_Click);
    hide();
}

void GateTablesFrame::Text9_Change()
{
    QString label;
    if (ratioLabel(QStringLiteral("e/a="), m_gateOpening ? m_gateOpening() : QString(), Text9->text(),
                   label))
        Label15->setText(label);
    Text10_Change();
}

void GateTablesFrame::Text10_Change()
{
    QString label;
    if (ratioLabel(QStringLiteral("c/a="), Text10->text(), Text9->text(), label))
        Label18->setText(label);
}

void GateTablesFrame::followEditor(const QString& text)
{
    QString label;
    if (ratioLabel(QStringLiteral("e/a="), text, Text9->text(), label))
        Label15->setText(label);
}

void GateTablesFrame::MSFlexGrid5_Click(int row, int col)
{
    m_tableRow = row;
    m_tableCol = col;
    if (isPlaneCoefficient(row, col))
        emit coefficientPicked(MSFlexGrid5->TextMatrix(row, col));
}

void GateTablesFrame::MSFlexGrid6_Click(int row, int col)
{
    m_tableRow = row;
    m_tableCol = col;
    if (isRadialCoefficient(row, col))
        emit coefficientPicked(MSFlexGrid6->TextMatrix(row, col));
}

void GateTablesFrame::Cmd5_Click()
{
    hide();
    emit returned();
}
