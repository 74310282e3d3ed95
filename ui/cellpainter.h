#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Paints a grid's data cells itself, so that a background the window chooses for a cell
// shows on the highlighted row too instead of disappearing under the selection colour, and so
// that a text too wide for its cell is drawn narrower instead of cut.
class CellPainter : public QStyledItemDelegate {
public:
    // Asked for every data cell before it is painted: the background it takes, given the one
    // the view would give it.
    using Background =
        std::function<void(const QModelIndex &index, QColor &background, bool highlighted)>;

    CellPainter(QAbstractItemView &view, Background background);

    // Lines between the columns only, drawn by the cells themselves.
    void setColumnLinesOnly(bool columnLinesOnly) { m_columnLinesOnly = columnLinesOnly; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    QAbstractItemView &m_view;
    Background m_background;
    bool m_columnLinesOnly = false;
};
