// pitdesk-cli set-drivers / set-tracks / set-owner / set-logo FILE INPUT -o
// OUT.orv: the edits of the desktop program's Drivers and Tracks grids and
// its Owner and Logo dialogs, made on a session file without a timer.
// get-logo FILE OUT.bmp writes the stored logo as a bitmap.
#include <ostream>

#include "command.h"
#include "load_file.h"
#include "session/atomic_file.h"
#include "timer_edit.h"
#include "upload/bitmap_file.h"
#include "upload/logo.h"

namespace pitdesk::cli {

namespace {

int RunSet(EditKind kind, std::string_view usage, const std::vector<std::string>& args, std::ostream& out,
           std::ostream& err) {
  const auto files = Positionals(args, {"-o"});
  const auto target = OptionValue(args, "-o");
  if (files.size() != 2 || !target || target->empty()) {
    err << "usage: pitdesk-cli " << usage << '\n';
    return kExitBadInput;
  }
  // FILE itself may be the output: the edit is made in memory first.
  if (kind != EditKind::Owner && !OutputSparesInputs(*target, {files[1]}, err)) return kExitBadInput;
  int failure = kExitBadInput;
  const auto edit = PrepareEdit(kind, files[1], err, failure);
  if (!edit) return failure;
  TimerDocument doc;
  if (const int rc = LoadForCommand(doc, files[0], false, out, err); rc != kExitOk) return rc;
  if (!ApplyEdit(*edit, doc, err)) return kExitBadInput;
  try {
    doc.save(*target);
  } catch (const SaveError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return kExitFailure;
  }
  out << "Wrote " << *target << '\n';
  return kExitOk;
}

}  // namespace

int RunSetDrivers(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunSet(EditKind::Drivers, "set-drivers FILE CSV -o OUT.orv", args, out, err);
}

int RunSetTracks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunSet(EditKind::Tracks, "set-tracks FILE CSV -o OUT.orv", args, out, err);
}

int RunSetOwner(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunSet(EditKind::Owner, "set-owner FILE NAME -o OUT.orv", args, out, err);
}

int RunSetLogo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunSet(EditKind::Logo, "set-logo FILE BMP -o OUT.orv", args, out, err);
}

int RunGetLogo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, {});
  if (files.size() != 2) {
    err << "usage: pitdesk-cli get-logo FILE OUT.bmp\n";
    return kExitBadInput;
  }
  if (!OutputSparesInputs(files[1], {files[0]}, err)) return kExitBadInput;
  TimerDocument doc;
  if (const int rc = LoadForCommand(doc, files[0], false, out, err); rc != kExitOk) return rc;
  try {
    WriteFileAtomically(files[1], upload::WriteBitmap(upload::LogoPicture(doc.image(), doc.deviceModel())));
  } catch (const FileWriteError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return kExitFailure;
  }
  out << "Wrote " << files[1] << '\n';
  return kExitOk;
}

}  // namespace pitdesk::cli
