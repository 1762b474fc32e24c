// The single-pipe window's result table: one header row, then one row per
// time level (time, the pressure heads at the sections, the valve opening).
// The numbers are kept beside their texts: a click sorts the rows by the
// clicked column's numbers, largest first, never by the grouped texts; the
// copy and the cell texts follow the current order.
#pragma once

#include "waterhammer/core/sjcalc.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>
#include <vector>

class SjResultTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SjResultTable(QObject* parent = nullptr);

    // Shows a computed result in the computed order; an empty table of
    // 2 × 2 before the first result.
    void setResult(std::shared_ptr<const sj::Result> result);
    bool hasResult() const { return bool(m_res); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Cell text and number of the grid's (row, col); row 0 is the header.
    QString text(int row, int col) const;
    double number(int row, int col) const;
    // Sorts the rows below the header by `col`, largest first; rows of equal
    // value keep their order.
    void sortDescending(int col);
    // Every row's texts, header first, in the current order.
    QList<QStringList> rows() const;

private:
    std::shared_ptr<const sj::Result> m_res;
    QStringList m_headers;
    std::vector<int> m_order;  // level shown in row k + 1
};
