/*
 * Caches the header's size hint and measures again through QHeaderView only when the captions of
 * the sampled sections change, or when a font or style change has emptied the cache.
 * measuredCaptions collects the same sections, in the same order, that Qt's own measure looks at.
 */
#include "measuredheader.h"

#include <QEvent>
#include <algorithm>

namespace {

// Qt's own measure looks at this many shown sections from each end.
constexpr int sampledAtEachEnd = 100;

} // namespace

MeasuredHeader::MeasuredHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent) {}

QSize MeasuredHeader::sizeHint() const {
    const QStringList captions = measuredCaptions();
    // An invalid size marks the cache as empty, both at the start and after changeEvent.
    if (!m_size.isValid() || captions != m_captions) {
        m_size = QHeaderView::sizeHint();
        m_captions = captions;
    }
    return m_size;
}

// The captions of the sections Qt's measure looks at, in the same order.
QStringList MeasuredHeader::measuredCaptions() const {
    QStringList captions;
    if (!model())
        return captions;
    const auto add = [&](int section) {
        captions << model()->headerData(section, orientation()).toString();
    };
    int first = 0;
    // Takes up to 100 shown sections from the front; first ends just past the last section looked
    // at.
    for (int taken = 0; taken < sampledAtEachEnd && first < count(); ++first)
        if (!isSectionHidden(first)) {
            add(first);
            ++taken;
        }
    // The back scan stops at first so that no section is taken twice. With 150 shown sections, it
    // takes 100 from the front and the other 50 from the back, in reverse order.
    const int stop = std::max(first, count() - sampledAtEachEnd);
    for (int last = count() - 1, taken = 0; taken < sampledAtEachEnd && last >= stop; --last)
        if (!isSectionHidden(last)) {
            add(last);
            ++taken;
        }
    return captions;
}

void MeasuredHeader::changeEvent(QEvent *event) {
    // Font and style changes alter the measure without changing the captions, so they empty the
    // cache.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_size = QSize();
    QHeaderView::changeEvent(event);
}
