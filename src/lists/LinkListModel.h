#pragma once

#include "lists/LinkItems.h"

#include <QAbstractListModel>

// The attachment list's rows: each row's text is made when a view asks for it, so a list of
// many thousand attachments shows at once.
class LinkListModel : public QAbstractListModel
{
public:
    void SetItems(LinkItems items);
    const LinkItems& Items() const { return items_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    LinkItems items_;
};
