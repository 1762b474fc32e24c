#include "platform/calcframe.h"

#include "platform/captions.h"
#include "platform/core/paramtable.h"
#include "platform/namedcontrol.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CalcFrame::CalcFrame(QWidget* window, const QString& caption, const QString& projectExtension,
                     FrameLayout layout)
    : m_window(window), m_extension(projectExtension), m_layout(layout), m_tips(window)
{
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    m_bar = new ProjectBar(window);
    layOut();

    m_buttons = new QWidget(m_inputPage);
    CmdOpen = named<QPushButton>(m_buttons, "CmdOpen", QStringLiteral("打开工程数据"));
    CmdCAL1 = named<QPushButton>(m_buttons, "CmdCAL1", QStringLiteral("开始计算"));
    m_buttonRow = new QHBoxLayout(m_buttons);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(CmdOpen);
    m_buttonRow->addWidget(CmdCAL1);

    auto* outer = new QVBoxLayout(window);
    switch (m_layout) {
    case FrameLayout::Tabs:
    case FrameLayout::Results:
        outer->addWidget(m_bar);
        outer->addWidget(SSTab1, 1);
        break;
    case FrameLayout::Panels:
    case FrameLayout::Single: {
        if (m_layout == FrameLayout::Panels) {
            auto* panels = new QHBoxLayout;
            panels->addWidget(FraCS, 2);
            panels->addWidget(m_reportGroup, 3);
            outer->addLayout(panels, 1);
        } else {
            outer->addWidget(m_inputPage, 1);
        }
        m_buttons->setParent(window);
        auto* foot = new QHBoxLayout;
        foot->addWidget(m_bar, 1);
        foot->addWidget(m_buttons);
        outer->addLayout(foot);
        break;
    }
    }

    m_run = std::make_unique<RunChain>(window, CmdCAL1, m_bar, Txt2, projectExtension);
}

void CalcFrame::layOut()
{
    auto page = [](QWidget* parent) { return new QFrame(parent); };
    switch (m_layout) {
    case FrameLayout::Tabs:
    case FrameLayout::Results: {
        const ReportTabs tabs = makeReportTabs(m_window);
        SSTab1 = tabs.tabs;
        m_inputPage = tabs.inputPage;
        m_reportPage = tabs.reportPage;
        if (m_layout == FrameLayout::Tabs)
            Txt2 = makeReportBox(m_reportPage);
        break;
    }
    case FrameLayout::Panels: {
        FraCS = named<QGroupBox>(m_window, "FraCS", QStringLiteral("参数输入"));
        m_reportGroup = named<QGroupBox>(m_window, "Fra(2)", QStringLiteral("计算说明书"));
        m_inputPage = page(FraCS);
        m_reportPage = page(m_reportGroup);
        for (QGroupBox* g : {FraCS, m_reportGroup}) {
            auto* fill = new QVBoxLayout(g);
            fill->setContentsMargins(4, 4, 4, 4);
            fill->addWidget(g == FraCS ? m_inputPage : m_reportPage);
        }
        Txt2 = makeReportBox(m_reportPage);
        m_reportPage->layout()->setContentsMargins(0, 0, 0, 0);
        break;
    }
    case FrameLayout::Single:
        m_inputPage = page(m_window);
        break;
    }
}

CalcFrame::~CalcFrame() = default;

ParamGrid* CalcFrame::addGrid(QWidget* parent, const char* name)
{
    auto* g = named<ParamGrid>(parent, name);
    addGrid(g);
    return g;
}

void CalcFrame::addGrid(ParamGrid* grid)
{
    // A grid is heard by the caption it stands under, its group's or its
    // tab's, unless the window named it by a label of its own.
    if (grid->accessibleName().isEmpty())
        nameByCaption(grid);
    m_grids.emplace_back(grid);
    if (m_grids.size() == 1)
        m_run->setGrid(grid);
}

void CalcFrame::placeBarBelow()
{
    if (m_layout == FrameLayout::Panels || m_layout == FrameLayout::Single)
        return;
    auto* outer = static_cast<QVBoxLayout*>(m_window->layout());
    outer->removeWidget(m_bar);
    outer->addWidget(m_bar);
}

void CalcFrame::setProjectExtension(const QString& extension)
{
    m_extension = extension;
    m_run->setProjectExtension(extension);
}

void CalcFrame::onCompute(std::function<void()> handler)
{
    QObject::connect(CmdCAL1, &QPushButton::clicked, m_window, [h = std::move(handler)] { h(); });
}

void CalcFrame::removeOpenButton()
{
    delete CmdOpen;
    CmdOpen = nullptr;
}

void CalcFrame::onOpen(std::function<void()> handler)
{
    if (!CmdOpen)
        return;
    QObject::connect(CmdOpen, &QPushButton::clicked, m_window, [h = std::move(handler)] { h(); });
}

void CalcFrame::load(const QString& topic) { m_bar->load(topic); }

void CalcFrame::commitEdits()
{
    for (const QPointer<ParamGrid>& g : m_grids)
        if (g)
            g->commitEdit();
}

QString CalcFrame::open(const ProjectReader& read, qint64 maxBytes)
{
    commitEdits();
    return openProject(m_window, *m_bar, m_extension, read, maxBytes);
}

// ---------------------------------------------------------------------------

void showParams(ParamGrid* grid, const ParamTable& table, const QStringList& keys, int firstRow,
                bool keepValues)
{
    if (grid->Rows() < firstRow + keys.size())
        grid->setRows(firstRow + int(keys.size()));
    for (int k = 0; k < keys.size(); ++k) {
        const Param& p = table.at(keys[k]);
        const int row = firstRow + k;
        grid->setTextMatrix(row, 0, p.label);
        if (!keepValues)
            grid->setTextMatrix(row, 1, p.defaultText);
        if (p.kind == ParamKind::List)
            grid->setChoiceRow(row, p.items, p.key);
        else
            grid->clearChoiceRow(row);
        grid->setTextRow(row, p.kind == ParamKind::Text);
    }
}

ParamValues paramValues(const ParamGrid* grid, const QStringList& keys, int firstRow)
{
    ParamValues v;
    for (int k = 0; k < keys.size(); ++k)
        v.set(keys[k], grid->TextMatrix(firstRow + k, 1));
    return v;
}

void setParamValues(ParamGrid* grid, const ParamValues& values, const QStringList& keys, int firstRow)
{
    for (int k = 0; k < keys.size(); ++k)
        if (values.has(keys[k]))
            grid->setTextMatrix(firstRow + k, 1, values.text(keys[k]));
}
