// pitdesk-cli receive OUT.orv: sets the attached timer's clock, receives its
// memory image into OUT.orv, then shows it as `info` does. OUT.orv is
// replaced only by a whole image; a transfer that was cut off leaves it as
// it was and keeps what arrived in a partial file beside it.
#include <ostream>

#include "command.h"
#include "device/presence_poll.h"
#include "device/receive.h"
#include "device_link.h"
#include "language/core_translator.h"
#include "load_file.h"
#include "signals.h"
#include "test_hold.h"

namespace pitdesk::cli {

int RunInfo(const std::vector<std::string>&, std::ostream&, std::ostream&);

namespace {

// Status messages go to the error stream, so that stdout holds only `info`.
// Ctrl+C stops the transfer (what arrived is kept, and said).
class TerminalObserver final : public device::ReceiveObserver {
 public:
  explicit TerminalObserver(std::ostream& err) : err_(err) {}
  void status(const device::StatusMessage& m) override { err_ << PlainText(m) << '\n'; }
  void byteCount(std::uint32_t total) override {
    if (total && !total_) HoldForTest("receive-data");  // the first bytes are in
    total_ = total;
  }
  void progressHidden() override {
    if (total_)
      err_ << total_ << Translate(language::CoreTranslator(), device::kMessagesContext, device::kBytesSuffix) << '\n';
  }
  bool keepGoing() override { return !StopRequested(); }

 private:
  std::ostream& err_;
  std::uint32_t total_ = 0;
};

}  // namespace

int RunReceive(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, kDeviceValueOptions);
  if (files.size() != 1 || files[0].empty()) {
    err << "usage: pitdesk-cli receive OUT.orv [--simulate[=IMAGE]] [--sim-fault FAULT] [--sim-log FILE] "
           "[--usb-ids LIST]\n";
    return kExitBadInput;
  }
  int failure = kExitBadInput;
  auto d = DeviceLink::FromArguments(args, err, &failure);
  if (!d) return failure;

  // The timer is seen for the first time: its clock is set, as in the program.
  device::ExchangeLock lock;
  device::PresencePoll poll(d->link(), d->clock(), lock);
  const device::PollOutcome seen = poll.tick();
  if (!poll.timerHandled()) {
    err << "No timer attached\n";
    d->writeSimLog(err);
    return kExitFailure;
  }
  err << PlainText(*seen.message) << '\n';
  if (seen.clockSet != device::ClockSetResult::Set) err << "pitdesk-cli: the timer's clock could not be set\n";

  TerminalObserver observer(err);
  device::ReceiveResult result;
  {
    const StoppableSpan stoppable;
    result = device::ReceiveImage(d->link(), d->clock(), {seen.model, files[0]}, observer);
  }
  const bool logged = d->writeSimLog(err);
  if (!device::ShouldLoad(result.status)) {
    if (result.status == device::ReceiveStatus::OpenFailed) err << "pitdesk-cli: the timer's link could not be opened\n";
    return kExitFailure;
  }
  // The timer sent a whole transfer; whether it holds a session the load says.
  TimerDocument doc;
  if (LoadForCommand(doc, files[0], false, err, err) != kExitOk) return kExitFailure;
  const int rc = RunInfo({files[0]}, out, err);
  return rc == kExitOk && !logged ? kExitFailure : rc;
}

}  // namespace pitdesk::cli
