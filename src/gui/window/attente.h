// A slow step of the window (reading a large model, replaying a contradictory one) run on
// another thread: the window goes on repainting, with the busy cursor once the step has lasted
// a moment, and the user's input waits until it is over.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

#include <chrono>
#include <future>
#include <type_traits>
#include <utility>

namespace virol {

// The step must touch nothing the window draws: it works on copies and returns its result,
// which the caller hands to the document afterwards. Its exception comes back here. occupe is
// true while events are processed, so that the window can refuse what must wait.
template <class F>
std::invoke_result_t<F> en_attendant(bool& occupe, F&& etape) {
    using namespace std::chrono_literals;
    std::future<std::invoke_result_t<F>> futur = std::async(std::launch::async, std::forward<F>(etape));
    // Most steps end at once: no cursor and no event in between, as before.
    if (futur.wait_for(150ms) != std::future_status::ready) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        occupe = true;
        struct tfin {
            bool& occupe;
            ~tfin() {
                occupe = false;
                QGuiApplication::restoreOverrideCursor();
            }
        } fin{occupe};
        while (futur.wait_for(15ms) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 15);
    }
    return futur.get();
}

}  // namespace virol
