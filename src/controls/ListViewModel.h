#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of a report list: cell texts and one number of item data per row, held flat so
// that a list of the whole card index stays cheap. Sorting moves whole rows; the selection and
// every persistent index follow them.
class ListViewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A column position beyond the end appends. Returns the new column's index.
    int InsertColumn(int column, const QString& heading, Qt::Alignment alignment);

    // A row position beyond the end (or negative) appends. Returns the new row's index.
    int InsertRow(int row, const QString& firstCell);
    void AppendRows(const QList<QStringList>& rows);
    bool RemoveRow(int row);
    void Clear();

    QString Text(int row, int column) const;
    bool SetText(int row, int column, const QString& text);
    qint64 ItemData(int row) const;
    bool SetItemData(int row, qint64 value);

    // Without full-row selection only the first cell of a row can be selected.
    void SetFirstColumnOnlySelectable(bool on);

    void Sort(int column, bool numeric, bool ascending);

private:
    struct Row {
        QStringList cells;
        qint64 itemData = 0;
    };
    struct Column {
        QString heading;
        Qt::Alignment alignment;
    };

    bool isRow(int row) const { return row >= 0 && row < rows_.size(); }
    bool isCell(int row, int column) const { return isRow(row) && column >= 0 && column < columns_.size(); }
    void reorder(const QList<int>& order);

    QList<Row> rows_;
    QList<Column> columns_;
    bool firstColumnOnlySelectable_ = false;
};
