/*
 * Paints each grid cell in three steps: it fills the cell with the background the owner's callback
 * settles on, draws the column line when asked, then draws the display text fitted into the cell
 * less two pixels on each side. The tooltip handler measures against the same box, so a tip
 * appears exactly when the text is wider than the box it was fitted into.
 */
#include "cellpainter.h"

#include "textfit.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <utility>

namespace {

// The text keeps two pixels from the cell's side lines.
QRectF textBox(const QRect &cell) {
    return cell.adjusted(2, 0, -2, 0);
}

} // namespace

CellPainter::CellPainter(QAbstractItemView &view, Background background)
    : QStyledItemDelegate(&view), m_view(view), m_background(std::move(background)) {}

void CellPainter::paint(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const {
    const bool highlighted = option.state.testFlag(QStyle::State_Selected);
    // The callback starts from the colour the view would use (selection colour or base colour) and
    // may replace it.
    const QColor normal = option.palette.color(highlighted ? QPalette::Highlight : QPalette::Base);
    QColor background = normal;
    m_background(index, background, highlighted);
    painter->fillRect(option.rect, background);
    if (m_columnLinesOnly) {
        const auto line =
            QRgb(m_view.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &m_view));
        painter->setPen(QColor(line));
        // Only the right edge is drawn, so each cell supplies the line between itself and the next
        // column and no line appears between rows.
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }

    // The highlighted-text colour is used only when the callback left the selection colour as it
    // was; on any colour it chose, the ordinary text colour is used.
    const bool onHighlight = highlighted && background == normal;
    painter->setPen(option.palette.color(onHighlight ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    drawFittedText(*painter, textBox(option.rect), alignment, index.data().toString());
}

// A figure drawn narrower, or replaced by the overflow mark, is read whole in the tip.
bool CellPainter::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                            const QStyleOptionViewItem &option, const QModelIndex &index) {
    // Help events other than tooltips keep the base delegate's handling.
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data().toString();
    const QFontMetricsF metrics(option.font, view->viewport());
    // The full text width is compared with the box the painter fitted into. For example, a
    // 130-pixel text in a 120-pixel cell exceeds the 116-pixel box, so a tip is shown.
    if (metrics.horizontalAdvance(text) > textBox(option.rect).width())
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    // The tooltip event counts as handled whether or not a tip was shown.
    return true;
}
