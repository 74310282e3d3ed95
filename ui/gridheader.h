#pragma once

#include "measuredheader.h"

// A grid's title row whose captions are drawn narrower where the column is narrower than the
// caption, so that a caption shows every character, each one whole.
class GridHeader : public MeasuredHeader {
public:
    explicit GridHeader(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
