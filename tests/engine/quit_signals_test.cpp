/*
 * Tests signal handling by letting real signals hit forked child processes and reading how each
 * child ended. While a QuitSignals object lives, the first signal is only recorded and a second
 * one ends the process. Its destructor gives the signals back to the handlers that were there
 * before. Running all this in children keeps both the deaths and the changed handlers out of the
 * test runner.
 */
#include "engine/quit_signals.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Runs body in a child process; its wait status.
template <class Body>
int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // runner, which would otherwise run or be written twice.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(QuitSignals, TheFirstSignalIsNotedAndTheSecondEndsTheProcess) {
    const std::pair<int, int> cases[] = {{SIGTERM, SIGTERM},
                                         {SIGINT, SIGINT},
                                         {SIGHUP, SIGHUP},
                                         {SIGINT, SIGTERM},
                                         {SIGHUP, SIGINT}};
    for (const auto& [first, second] : cases) {
        const int status = InChild([first = first, second = second] {
            const QuitSignals signals;
            // The exit codes 10, 11 and 12 tell which step went wrong; the parent prints them when
            // the child was not killed by a signal.
            if (signals.Received() != 0) _exit(10);
            raise(first);
            if (signals.Received() != first) _exit(11);
            raise(second);
            _exit(12);  // still alive after the second signal
        });
        const std::string context = QuitSignals::Name(first) + " then " + QuitSignals::Name(second);
        ASSERT_TRUE(WIFSIGNALED(status))
            << context << ": exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        // The child must die from the second signal itself, not exit with a code, so that whoever
        // started the process sees the true cause. The mixed pairs show that the second need not
        // repeat the first.
        EXPECT_EQ(WTERMSIG(status), second) << context;
    }
}

// volatile sig_atomic_t is the type a signal handler may write and normal code may read
// afterwards.
volatile sig_atomic_t ownHandlerRan = 0;
void OwnHandler(int) {
    ownHandlerRan = 1;
}

TEST(QuitSignals, PutsThePreviousHandlersBack) {
    const int status = InChild([] {
        struct sigaction own {};
        own.sa_handler = OwnHandler;
        sigemptyset(&own.sa_mask);
        sigaction(SIGTERM, &own, nullptr);
        { const QuitSignals signals; }
        // By now the QuitSignals object above has come and gone. If its handler were still
        // installed the flag would stay 0 and the child would exit with 1; with the default action
        // the child would be killed and WIFEXITED would fail.
        raise(SIGTERM);
        _exit(ownHandlerRan ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(QuitSignals, NamesTheSignals) {
    EXPECT_EQ(QuitSignals::Name(SIGINT), "SIGINT");
    EXPECT_EQ(QuitSignals::Name(SIGTERM), "SIGTERM");
    EXPECT_EQ(QuitSignals::Name(SIGHUP), "SIGHUP");
    // A signal without a name of its own falls back to its number, which differs between platforms
    // and is therefore not written out.
    EXPECT_EQ(QuitSignals::Name(SIGUSR1), "signal " + std::to_string(SIGUSR1));
}

}  // namespace
}  // namespace Engine
