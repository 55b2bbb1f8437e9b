#include "app/CalyxApplication.h"

#include <iostream>
#include <new>
#include <stdexcept>

#include "core/Fault.h"
#include "core/Ui.h"

namespace calyx {

std::string escapedDescription(const std::exception_ptr &e) {
    try {
        std::rethrow_exception(e);
    } catch (const Fault &f) {
        return f.description();
    } catch (const std::bad_alloc &) {
        return faultDescription(FaultCode::OutOfMemory);
    } catch (const std::out_of_range &) {
        return faultDescription(FaultCode::SubscriptRange);
    } catch (const std::exception &x) {
        return x.what();
    } catch (...) {
    }
    return "Unknown error";
}

CalyxApplication::CalyxApplication(int &argc, char **argv) : WindowKitApplication(argc, argv) {}

bool CalyxApplication::notify(QObject *receiver, QEvent *event) {
    if (!event || event->type() != QEvent::Close || !receiver || !receiver->isWindowType())
        return deliver(receiver, event);
    for (const QPointer<QObject> &window : closing_) {
        if (window != receiver) continue;
        event->ignore();
        return true;
    }
    // Requests for other windows come and go within this one's handling, the latest first.
    closing_.emplace_back(receiver);
    struct Handled {
        std::vector<QPointer<QObject>> &closing;
        ~Handled() { closing.pop_back(); }
    } handled{closing_};
    return deliver(receiver, event);
}

bool CalyxApplication::deliver(QObject *receiver, QEvent *event) {
    try {
        return WindowKitApplication::notify(receiver, event);
    } catch (...) {
        // A close whose handler failed did not finish: the window (and with the main window,
        // the program and its design) stays.
        if (event && event->type() == QEvent::Close) event->ignore();
        // Only the description is shown; nothing of what the handler was reading is kept.
        const std::string description = escapedDescription(std::current_exception());
        bool shown = false;
        if (messages_) {
            try {
                messages_->critical(description, "Program Error");
                shown = true;
            } catch (...) {
            }
        }
        // Before the message boxes exist (or when one cannot be shown) the fault still leaves
        // a trace.
        if (!shown) std::cerr << "Calyx: Program Error: " << description << std::endl;
        return true;
    }
}

}  // namespace calyx
