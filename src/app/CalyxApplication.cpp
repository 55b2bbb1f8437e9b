#include "app/CalyxApplication.h"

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

CalyxApplication::CalyxApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool CalyxApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Only the description is shown; nothing of what the handler was reading is kept.
        const std::string description = escapedDescription(std::current_exception());
        if (messages_) {
            try {
                messages_->critical(description, "Program Error");
            } catch (...) {
            }
        }
        return true;
    }
}

}  // namespace calyx
