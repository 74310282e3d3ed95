/*
 * Draws each horizontal title section through the style without its caption, then draws the
 * caption itself, fitted between the style's header margins.
 */
#include "gridheader.h"

#include "textfit.h"

#include <QPainter>
#include <QStyleOptionHeader>

GridHeader::GridHeader(QWidget *parent) : MeasuredHeader(Qt::Horizontal, parent) {}

// The style draws the section without its caption, which is then drawn here, fitted.
void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
    // An empty section rectangle has nothing to draw.
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    // The option carries the section's caption, alignment and state, which are used for both the
    // style drawing and the fitted text.
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // Saving and restoring the painter keeps the font and pen set here from reaching the next
    // section.
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::ButtonText));
    drawFittedText(*painter, rect.adjusted(margin, 0, -margin, 0), option.textAlignment,
                   option.text);
    painter->restore();
}
