// pitdesk-cli upload-drivers CSV / upload-tracks CSV / upload-owner NAME /
// upload-logo BMP: the attached timer's memory is received first, the edit
// of the matching set- command is applied to it, and the changed blocks are
// sent back, only to a timer that names the image's model right before the
// blocks go. --save OUT.orv keeps the edited image as a session file.
#include <ostream>

#include "command.h"
#include "device/presence_poll.h"
#include "device/receive.h"
#include "device_link.h"
#include "signals.h"
#include "timer_edit.h"
#include "upload/upload_blocks.h"

namespace pitdesk::cli {

namespace {

constexpr const char* kDeviceOptions =
    "[--simulate[=IMAGE]] [--sim-fault FAULT] [--sim-log FILE] [--usb-ids LIST] [--save OUT.orv]";

class TerminalReceive final : public device::ReceiveObserver {
 public:
  explicit TerminalReceive(std::ostream& err) : err_(err) {}
  void status(const device::StatusMessage& m) override { err_ << PlainText(m) << '\n'; }
  bool keepGoing() override { return !StopRequested(); }

 private:
  std::ostream& err_;
};

class TerminalUpload final : public upload::UploadObserver {
 public:
  bool keepGoing() override { return !StopRequested(); }
};

// Everything after the input was checked; returns the exit code.
int UploadEdit(const TimerEdit& edit, DeviceLink& d, const std::optional<std::string>& save, std::ostream& err) {
  device::ExchangeLock lock;
  device::PresencePoll poll(d.link(), d.clock(), lock);
  const device::PollOutcome seen = poll.tick();
  if (!poll.timerHandled()) {
    err << "No timer attached\n";
    return kExitFailure;
  }
  err << PlainText(*seen.message) << '\n';
  if ((edit.kind == EditKind::Drivers || edit.kind == EditKind::Tracks) && !FactsOf(seen.model)->keepsNameLists) {
    err << "pitdesk-cli: the Celvo keeps no driver or track list\n";
    return kExitBadInput;
  }

  // The edit is made on what the timer holds now.
  const StoppableSpan stoppable;
  TerminalReceive receiving(err);
  const device::ReceiveResult received = device::ReceiveImage(d.link(), d.clock(), {seen.model, {}}, receiving);
  if (!device::ShouldLoad(received.status)) {
    if (received.status == device::ReceiveStatus::OpenFailed) err << "pitdesk-cli: the timer's link could not be opened\n";
    return kExitFailure;
  }
  TimerDocument doc;
  if (doc.loadBytes(received.data).status != LoadStatus::Loaded) {
    err << "Wrong file! The timer's memory holds no image of a known timer\n";
    return kExitFailure;
  }
  if (!ApplyEdit(edit, doc, err)) return kExitBadInput;

  const std::vector<upload::Segment> segments = edit.segments(doc.deviceModel());
  TerminalUpload sending;
  const upload::UploadResult sent = upload::UploadBlocks(d.link(), d.clock(), doc.image(), segments, sending);
  if (const auto refused = upload::EndMessage(sent)) {
    // Nothing or only part was sent: the timer was not the image's model,
    // could not be opened, or was pulled out.
    err << PlainText(*refused) << '\n';
    return kExitFailure;
  }
  err << PlainText(device::MakeMessage(device::DeviceMessage::TransferComplete)) << '\n';
  if (save) {
    try {
      doc.save(*save);
    } catch (const SaveError& e) {
      err << "pitdesk-cli: " << e.what() << '\n';
      return kExitFailure;
    }
    err << "Wrote " << *save << '\n';
  }
  return kExitOk;
}

int RunUpload(EditKind kind, std::string_view usage, const std::vector<std::string>& args, std::ostream& err) {
  std::vector<std::string_view> valueOptions = kDeviceValueOptions;
  valueOptions.push_back("--save");
  const auto inputs = Positionals(args, valueOptions);
  const auto save = OptionValue(args, "--save");
  if (inputs.size() != 1 || (save && save->empty())) {
    err << "usage: pitdesk-cli " << usage << ' ' << kDeviceOptions << '\n';
    return kExitBadInput;
  }
  if (save && kind != EditKind::Owner && !OutputSparesInputs(*save, {inputs[0]}, err)) return kExitBadInput;
  int failure = kExitBadInput;
  const auto edit = PrepareEdit(kind, inputs[0], err, failure);
  if (!edit) return failure;
  auto d = DeviceLink::FromArguments(args, err, &failure);
  if (!d) return failure;
  const int rc = UploadEdit(*edit, *d, save, err);
  const bool logged = d->writeSimLog(err);
  return rc == kExitOk && !logged ? kExitFailure : rc;
}

}  // namespace

int RunUploadDrivers(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  return RunUpload(EditKind::Drivers, "upload-drivers CSV", args, err);
}

int RunUploadTracks(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  return RunUpload(EditKind::Tracks, "upload-tracks CSV", args, err);
}

int RunUploadOwner(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  return RunUpload(EditKind::Owner, "upload-owner NAME", args, err);
}

int RunUploadLogo(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  return RunUpload(EditKind::Logo, "upload-logo BMP", args, err);
}

}  // namespace pitdesk::cli
