#include "export/xls/ole_file.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace pitdesk::xls {

namespace {

void InitGsfOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// libgsf's messages end in the system's reason ("file: reason", "Failed to
// close file: reason" or the reason alone). Its error codes are not used:
// some paths read errno after other calls may have changed it.
std::string Reason(const GError* error) {
  if (error == nullptr || error->message == nullptr) return "unknown error";
  const std::string message = error->message;
  const auto colon = message.rfind(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& reason) {
  throw WriteError("Cannot write " + path.string() + ": " + reason);
}

// Owns a reference; a sink that was not finished is marked failed before it
// is closed, which makes libgsf delete its temporary file.
struct OutputRef {
  GsfOutput* output = nullptr;
  bool finished = false;
  ~OutputRef() {
    if (output == nullptr) return;
    if (!finished && !gsf_output_is_closed(output)) {
      if (gsf_output_error(output) == nullptr) gsf_output_set_error(output, ECANCELED, "abandoned");
      gsf_output_close(output);
    }
    g_object_unref(output);
  }
};

}  // namespace

void WriteOleFile(const std::filesystem::path& path, const std::string& streamName,
                  const std::vector<std::uint8_t>& stream) {
  InitGsfOnce();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) Fail(path, std::strerror(EISDIR));

  GError* error = nullptr;
  OutputRef sink{gsf_output_stdio_new(path.c_str(), &error)};
  if (sink.output == nullptr) {
    const std::string reason = Reason(error);
    if (error) g_error_free(error);
    Fail(path, reason);
  }
  auto failure = [&]() -> std::string { return Reason(gsf_output_error(sink.output)); };

  // Abandoning the container drops nothing on disk: the sink is marked
  // failed first (OutputRef order: ole is destroyed before sink).
  OutputRef ole{GSF_OUTPUT(gsf_outfile_msole_new(sink.output))};
  {
    OutputRef child{gsf_outfile_new_child(GSF_OUTFILE(ole.output), streamName.c_str(), FALSE)};
    if (child.output == nullptr) Fail(path, "cannot create the workbook stream");
    const bool written = gsf_output_write(child.output, stream.size(), stream.data()) &&
                         gsf_output_close(child.output);
    child.finished = written;
    if (!written) {
      if (gsf_output_error(sink.output) == nullptr) gsf_output_set_error(sink.output, EIO, "write failed");
      Fail(path, failure());
    }
  }
  // Closing the container also closes the sink, which renames the
  // temporary file over the target.
  const bool containerClosed = gsf_output_close(ole.output);
  ole.finished = true;
  const bool sinkClosed = gsf_output_is_closed(sink.output) || gsf_output_close(sink.output);
  sink.finished = gsf_output_is_closed(sink.output);
  if (!containerClosed || !sinkClosed || gsf_output_error(sink.output) != nullptr) {
    if (gsf_output_error(sink.output) == nullptr) gsf_output_set_error(sink.output, EIO, "write failed");
    Fail(path, failure());
  }
}

}  // namespace pitdesk::xls
