/*
 * Builds a read-only table view over a data source and keeps its current cell in step with the
 * query's current row. Query moves reach followQuery, which sets the current index with
 * m_following raised. User moves reach currentChanged, which moves the query unless m_following
 * shows that the change came from the query. The cell painter asks cellBackground for each
 * background, and cellBackground hands the window's OnGetCellParams a PaintedRow that reads that
 * row's fields. Each window handler runs inside guarded.
 */
#include "dbgrid.h"

#include "cellpainter.h"
#include "datasource.h"
#include "focusleave.h"
#include "gridheader.h"
#include "gridmodel.h"
#include "guard.h"
#include "measuredheader.h"
#include "query.h"

#include <QHeaderView>

// Reads the field at this painted row's position, whatever the query's current row is.
QString PaintedRow::text(const QString &field) const {
    return m_query.fieldAt(m_row, field).asString();
}

qint64 PaintedRow::integer(const QString &field) const {
    return m_query.fieldAt(m_row, field).asInteger();
}

DBGrid::DBGrid(DataSource &source, QWidget *parent)
    : QTableView(parent), m_model(new GridModel(source, this)),
      m_cellPainter(new CellPainter(
          *this, [this](const QModelIndex &index, QColor &background, bool highlighted) {
              cellBackground(index, background, highlighted);
          })) {
    setHorizontalHeader(new GridHeader(this));
    setVerticalHeader(new MeasuredHeader(Qt::Vertical, this));
    setModel(m_model);
    setItemDelegate(m_cellPainter);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the same height: the font's line height plus four pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setMinimumWidth(12);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    // The default Options turn on titles, indicator and lines both ways with cell selection, and
    // this call also selects the query's current row.
    setOptions({});

    connect(&source, &DataSource::currentRowChanged, this, &DBGrid::followQuery);
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { followQuery(dataSource().query().currentRow()); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // A click on a section beyond the column list is ignored.
        if (OnTitleClick && section < columns().size())
            guarded([&] { OnTitleClick(columns().at(section)); });
    });
}

void DBGrid::setColumns(QList<GridColumn> columns) {
    m_model->setColumns(std::move(columns));
    for (int i = 0; i < m_model->columns().size(); ++i)
        setColumnWidth(i, m_model->columns().at(i).width);
}

void DBGrid::setOptions(const Options &options) {
    horizontalHeader()->setVisible(options.titles);
    verticalHeader()->setVisible(options.indicator);
    // The view's own grid is lines both ways or none.
    setShowGrid(options.lines && options.rowLines);
    // For example, lines on with rowLines off turns the view's grid off and makes the painter draw
    // column lines only.
    m_cellPainter->setColumnLinesOnly(options.lines && !options.rowLines);
    setSelectionBehavior(options.rowSelect ? SelectRows : SelectItems);
    followQuery(dataSource().query().currentRow()); // select again, the new way
}

const QList<GridColumn> &DBGrid::columns() const {
    return m_model->columns();
}

DataSource &DBGrid::dataSource() const {
    return m_model->source();
}

void DBGrid::followQuery(int row) {
    // A negative row, or one beyond the model's rows, leaves the view as it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Raised so that currentChanged does not send the query back to the row it just came from.
    m_following = true;
    // The current column is kept; when there is none yet (column -1), the first column is used.
    const int column = std::max(currentIndex().column(), 0);
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    // An invalid current index does not move the query.
    if (m_following || !current.isValid())
        return;
    Query &query = dataSource().query();
    guarded([&] { query.moveTo(current.row()); });
}

// A click that moved the focus away from a box refusing to be left does not choose a row: the
// window would otherwise act on a row the operator has not yet been allowed to go to.
bool DBGrid::viewportEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // While a refusal is pending, presses, releases and moves are swallowed, so neither the
        // selection nor the current index changes.
        if (LeaveRefusal::isPending()) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

void DBGrid::cellBackground(const QModelIndex &index, QColor &background, bool highlighted) const {
    // Without a handler, the view's own background stays.
    if (!OnGetCellParams)
        return;
    const PaintedRow row(dataSource().query(), index.row());
    const QString field = columns().at(index.column()).field;
    guarded([&] { OnGetCellParams(row, field, background, highlighted); });
}
