// Tables drawn with box characters (┏━┳━┓ ┃ ┣━╋━┫, or the light ┌─┬─┐),
// for the reference tables shown as tips and in reports in the fixed-pitch
// font (fixedfont.h). Widths are display columns as displayWidth()
// (report.h) counts them: an ASCII character one column, a Chinese
// character, a full-width sign or a box character two.
//
//     BoxTable t({{10, BoxAlign::Center}, {40}, {12, BoxAlign::Center}});
//     t.rule();
//     t.line({boxText(10, "类  别", BoxAlign::Center), boxText(40, "特  征", BoxAlign::Center),
//             boxText(12, "n", BoxAlign::Center)});
//     t.rule();
//     t.group({{"岩  石"}, 1, {{{"经良好修整"}, {"0.025"}}, {{"未经修整"}, {"0.035"}}}});
//     t.rule();
//     t.group(...);
//     t.rule();
//     const QString tip = boxJoined(QStringList{title} + t.lines());
//
// A table is a list of lines. Each line is a list of cells: text, or a
// horizontal rule. A border character stands between neighbouring cells and,
// in a framed table, at both ends; it is chosen from the rules beside it and
// the borders of the lines above and below, so that spans, partial rules and
// frames join without gaps. Text wider than its cell is not cut: it pushes
// the rest of its line to the right.
//
// QtCore only.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

enum class BoxWeight { None, Light, Heavy };
enum class BoxAlign { Left, Center, Right };

// A column of a table: its width in display columns and how a one-line
// cell stands in it. Widths are even: a rule is drawn with box characters
// two columns wide (an odd width is taken as the next even one).
struct BoxColumn {
    int width = 0;
    BoxAlign align = BoxAlign::Left;
};

// One cell of a line, `width` display columns wide: text, or a horizontal
// rule of weight `rule` when that is not None.
struct BoxCell {
    int width = 0;
    QString text;
    BoxAlign align = BoxAlign::Left;
    BoxWeight rule = BoxWeight::None;
};
BoxCell boxText(int width, const QString& text = QString(), BoxAlign align = BoxAlign::Left);
BoxCell boxRule(int width, BoxWeight weight = BoxWeight::Heavy);

// Rows under a label that spans them in the leading `labelColumns`
// columns, centred in those columns and on the group's lines, rules
// included (a lone line below the middle when the count is even). Each row holds one cell per
// further column; a cell is a list of lines, and a row is as tall as its
// tallest cell. A one-line cell stands on the middle line of its row (the
// lower middle one of an even count), aligned as its column says; a cell of several lines is a paragraph, left
// aligned from the row's first line. `innerRules` draws rules between the
// rows over the further columns (None: no rules). With `labelOnFirstRule`
// the label stands centred on the first rule between rows instead (as it
// does beside a column of sub-labels). A label longer than its rows makes
// the last row taller.
struct BoxGroup {
    QStringList label;
    int labelColumns = 1;
    QVector<QVector<QStringList>> rows;
    BoxWeight innerRules = BoxWeight::Heavy;
    bool labelOnFirstRule = false;
};

class BoxTable {
public:
    // A table of the given columns, with vertical borders of weight
    // `verticals`; `frame` false leaves out the left and right borders.
    explicit BoxTable(QVector<BoxColumn> columns, BoxWeight verticals = BoxWeight::Heavy,
                      bool frame = true);

    int columnCount() const { return int(m_columns.size()); }
    // The width of a column, and of columns first..last joined into one
    // cell (the borders between them included).
    int width(int column) const;
    int span(int first, int last) const;
    // Display width of a full line, borders included.
    int totalWidth() const;

    // A rule across the whole table.
    BoxTable& rule(BoxWeight weight = BoxWeight::Heavy);
    // A line of cells (a spanning cell as wide as span() of its columns).
    BoxTable& line(const QVector<BoxCell>& cells);
    // A row with one cell (a list of lines) per column, laid out as in a
    // group; missing cells are empty.
    BoxTable& row(const QVector<QStringList>& cells);
    BoxTable& group(const BoxGroup& group);

    // The finished lines, borders chosen.
    QStringList lines() const;

private:
    QVector<int> borders(const QVector<BoxCell>& line) const;
    void rowLines(const QVector<QStringList>& cells, int firstColumn, int height,
                  const std::function<BoxCell()>& lead);

    QVector<BoxColumn> m_columns;
    BoxWeight m_verticals;
    bool m_frame;
    QVector<QVector<BoxCell>> m_lines;
};

// The box character whose arms reach up, down, left and right with the
// given weights (two opposite arms alone give a straight line, one arm
// alone a half line; no arm at all gives a blank).
QChar boxJunction(BoxWeight up, BoxWeight down, BoxWeight left, BoxWeight right);

// `text` padded with blanks to `width` display columns (centred text
// leaves the odd blank on the right).
QString boxPadded(const QString& text, int width, BoxAlign align);

// Lines joined with CR LF, as tip texts are.
QString boxJoined(const QStringList& lines);
