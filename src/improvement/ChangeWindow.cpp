/*
 * Sets up the design-change windows and frames their life: holdDesign stores the design on
 * opening, and giveDesignBack restores it on closing and enables the main window again.
 */
#include "improvement/ChangeWindow.h"

#include <QLabel>
#include <QMetaObject>
#include <QWidget>
#include <exception>

#include "core/Program.h"
#include "improvement/DesignHold.h"
#include "improvement/EvaluationDisplay.h"
#include "windowkit/Controls.h"
#include "windowkit/MainWindowPort.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

QString cssColor(Rgb c) { return QString("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b); }

QLabel *makeText(QWidget *parent, const char *name, double x, double y, double w, double h) {
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(twipsRect(x, y, w, h));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setFont(windowFont());
    return l;
}

void setUpChangeWindow(QWidget *window, const char *name, double heightTwips) {
    window->setObjectName(name);
    window->setWindowTitle("Analyze Changes in the Design");
    window->setFont(windowFont());
    window->setFixedSize(px(9600), px(heightTwips));
    setBackColor(window, kWindowBack);
}

bool holdDesign(QWidget *window, DesignHold &hold, Program &program) {
    try {
        hold.take(program);
        return true;
    } catch (const std::exception &e) {
        if (program.services.messages)
            program.services.messages->critical(e.what() + std::string(" occurred in BackupDesign."),
                                                "Program Error");
        // Queued, because a direct close would run at once, inside the caller that is still using
        // the window; the false result tells that caller the hold failed.
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
}

std::string changeCaption(const std::string &lead, const DesignRecord &d) {
    return lead + d.ClientInfo(1) + "  Current File: " + (d.DesignTitle.empty() ? std::string("NONE") : d.DesignTitle);
}

void giveDesignBack(const DesignHold &hold, Program &program, Integer modelingStep) {
    // Without a held design there is nothing to put back, but the main window is enabled in either
    // case, or it would stay locked.
    if (hold.taken()) {
        hold.restore(program);
        // Set after the restore, which overwrites the whole design record, this member included.
        program.design.ModelingStep = modelingStep;
    }
    setMainWindowEnabled(program, true);
}

}  // namespace calyx
