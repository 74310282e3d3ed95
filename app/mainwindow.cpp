/*
 * Builds the frameless main window: a fixed 672×485 background picture, a left column of seven
 * icon buttons with captions, a close button and a context menu of month-end commands. Each button
 * and menu action hands a factory to openModule inside guarded, so the window itself only launches
 * forms and dialogs. Buttons and captions are made from one static table, top to bottom. Captions
 * turn red when the pointer enters and black when it leaves, through the window's event filter.
 * Construction ends by compacting gzdb.mdb behind a progress indicator.
 */
#include "mainwindow.h"

#include "audittrailwindow.h"
#include "bankexportdialog.h"
#include "bevel.h"
#include "bmsz.h"
#include "compaction.h"
#include "data.h"
#include "declarationdialog.h"
#include "flatbutton.h"
#include "fonts.h"
#include "guard.h"
#include "gzlr.h"
#include "gzt.h"
#include "gztj.h"
#include "labels.h"
#include "moduleform.h"
#include "monthclosedialog.h"
#include "monthkey.h"
#include "placement.h"
#include "progress.h"
#include "sjcx.h"
#include "wiring.h"
#include "xmsz.h"
#include "ygsz.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace {

// One row of the left column: the button's object name and top edge, the icon's resource name and
// square size, the caption's object name, text and top edge, and the factory of the form the
// button opens.
struct Module {
    const char *button;
    int top;
    const char *icon;
    int iconSize;
    const char *label;
    const char *caption;
    int labelTop;
    ModuleFactory create;
};

// Top to bottom.
const QList<Module> &modules() {
    // Built once on first call and never freed, so references into its entries stay valid for the
    // program's life; the button handlers rely on that.
    static const QList<Module> list = {
        {"SpeedButton8", 10, "entry", 32, "Label1", "工资录入", 53,
         [] { return std::make_unique<Tfrm_gzlr>(); }},
        {"SpeedButton1", 76, "query", 32, "Label5", "数据查询", 120,
         [] { return std::make_unique<Tfrm_sjcx>(); }},
        {"SpeedButton5", 143, "payslip", 32, "Label2", "工 资 条", 187,
         [] { return std::make_unique<Tfrm_gzt>(); }},
        {"SpeedButton4", 210, "statistics", 24, "Label3", "工资统计", 254,
         [] { return std::make_unique<Tfrm_gztj>(); }},
        {"SpeedButton2", 276, "departments", 24, "Label7", "部门设置", 321,
         [] { return std::make_unique<Tfrm_bmsz>(); }},
        {"SpeedButton7", 343, "employees", 24, "Label6", "人员设置", 388,
         [] { return std::make_unique<Tfrm_ygsz>(); }},
        {"SpeedButton6", 410, "items", 24, "Label4", "项目设置", 455,
         [] { return std::make_unique<Tfrm_xmsz>(); }},
    };
    return list;
}

} // namespace

Tfrm_main::Tfrm_main(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("主界面"));
    setFixedSize(672, 485);
    setFont(pixelFont(FontFamily::song, 12));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(0, 0, 672, 485);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(QStringLiteral(":/images/background.jpg")));

    new Bevel(Bevel::Shape::Frame, QRect(4, -5, 67, 574), this);
    new Bevel(Bevel::Shape::TopLine, QRect(70, 22, 663, 2), this);
    Label8 = makeTitle(QStringLiteral("Marovel工资管理信息系统"), QPoint(241, 3), this);

    SpeedButton3 = makeCloseButton(QRect(648, 1, 20, 20), this);
    wire(SpeedButton3, &FlatButton::clicked, this, &Tfrm_main::SpeedButton3Click);

    for (const Module &module : modules()) {
        // For example, the first row gives ":/icons/entry.png" at 32×32 in a 40×39 button placed
        // at (18, 10), with its caption at y 53.
        auto *button = new FlatButton(
            QStringLiteral(":/icons/%1.png").arg(QLatin1String(module.icon)),
            QSize(module.iconSize, module.iconSize), QRect(18, module.top, 40, 39), this);
        button->setObjectName(QLatin1String(module.button));
        connect(button, &FlatButton::clicked, this,
                [&module] { guarded([&module] { openModule(module.create); }); });
        moduleButtons << button;

        QLabel *caption = makeLabel(QLatin1String(module.label), QString::fromUtf8(module.caption),
                                    QRect(14, module.labelTop, 48, 12), font(), this);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Without this, the window's eventFilter never sees the caption's Enter and Leave events.
        caption->installEventFilter(this);
        captionLabels << caption;
    }
    // Month-end files for other systems, made from a saved month.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    bankFileAction = new QAction(QStringLiteral("银行代发文件…"), this);
    addAction(bankFileAction);
    connect(bankFileAction, &QAction::triggered, this, [] {
        guarded([] { openModule([] { return std::make_unique<BankExportDialog>(); }); });
    });
    taxDeclarationAction = new QAction(QStringLiteral("个税申报表…"), this);
    addAction(taxDeclarationAction);
    connect(taxDeclarationAction, &QAction::triggered, this, [] {
        guarded([] { openModule([] { return std::make_unique<TaxDeclarationDialog>(); }); });
    });

    addMonthEndCommands();
    centreOnScreen(this);
    FormCreate();
}

// Beside the module buttons, in the window's context menu: what concerns whole months.
void Tfrm_main::addMonthEndCommands() {
    const auto command = [this](const char *name, const QString &text, ModuleFactory create) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        addAction(action);
        connect(action, &QAction::triggered, this,
                [create] { guarded([&create] { openModule(create); }); });
    };
    command("a_jz", QStringLiteral("结账/反结账…"), [] {
        // The date is read when the command is chosen, not when the window is built, so a window
        // left open across a month end offers the new month.
        const QDate today = QDate::currentDate();
        return std::make_unique<MonthCloseDialog>(MonthKey(today.year(), today.month()));
    });
    command("a_sjjl", QStringLiteral("审计记录…"),
            [] { return std::make_unique<AuditTrailWindow>(); });
}

// Runs before any connection to the file is open. Whatever stands in the way of compacting,
// the program starts as usual.
void Tfrm_main::FormCreate() {
    CompactDatabase(QStringLiteral("gzdb.mdb"), QString());
}

bool Tfrm_main::CompactDatabase(const QString &fileName, const QString &password) {
    // A file of a few hundred megabytes takes seconds; a small one is done before anything
    // could be seen.
    Progress busy(QStringLiteral("正在备份并整理数据库…"), std::chrono::milliseconds(400));
    // Each progress callback from compactDatabase pulses the indicator; the result is passed back,
    // though FormCreate ignores it.
    return compactDatabase(fileName, password, [&busy] { busy.pulse(); });
}

bool Tfrm_main::eventFilter(QObject *watched, QEvent *event) {
    auto *caption = qobject_cast<QLabel *>(watched);
    if (caption && captionLabels.contains(caption)) {
        if (event->type() == QEvent::Enter)
            l_tcMouseEnter(caption);
        else if (event->type() == QEvent::Leave)
            l_tcMouseLeave(caption);
    }
    // Events are never consumed here, so the captions still receive Enter and Leave after their
    // colour changes.
    return QWidget::eventFilter(watched, event);
}

void Tfrm_main::l_tcMouseEnter(QLabel *caption) {
    setTextColour(caption, Qt::red);
}

void Tfrm_main::l_tcMouseLeave(QLabel *caption) {
    setTextColour(caption, Qt::black);
}

void Tfrm_main::SpeedButton3Click() {
    // Ends the whole application, not only this window.
    QApplication::quit();
}
