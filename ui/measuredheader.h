#pragma once

#include <QHeaderView>
#include <QStringList>

// A grid's header that keeps the size it measured for as long as the captions it measured
// it from, its font and its style stay the same. Qt measures the captions again after every
// reset of the rows, and a grid is re-read at every employee stored.
class MeasuredHeader : public QHeaderView {
public:
    MeasuredHeader(Qt::Orientation orientation, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QStringList measuredCaptions() const;

    mutable QStringList m_captions;
    mutable QSize m_size;
};
