#include "export/xls/ole_file.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>
#include <stdexcept>

namespace pitdesk::xls {

namespace {

void InitGsfOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Owns one reference of a libgsf object.
struct Ref {
  GsfOutput* output = nullptr;
  ~Ref() {
    if (output) g_object_unref(output);
  }
};

}  // namespace

std::vector<std::uint8_t> OleFileBytes(const std::string& streamName, const std::vector<std::uint8_t>& stream) {
  InitGsfOnce();
  Ref sink{gsf_output_memory_new()};
  Ref ole{GSF_OUTPUT(gsf_outfile_msole_new(sink.output))};
  Ref child{gsf_outfile_new_child(GSF_OUTFILE(ole.output), streamName.c_str(), FALSE)};
  // In memory only running out of memory fails, which libgsf reports here.
  if (child.output == nullptr || !gsf_output_write(child.output, stream.size(), stream.data()) ||
      !gsf_output_close(child.output) || !gsf_output_close(ole.output))
    throw std::bad_alloc();
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.output));
  const auto size = static_cast<std::size_t>(gsf_output_size(sink.output));
  return std::vector<std::uint8_t>(bytes, bytes + size);
}

void WriteOleFile(const std::filesystem::path& path, const std::string& streamName,
                  const std::vector<std::uint8_t>& stream) {
  // Refused before the container is built: nothing to gain from the work.
  AtomicFile file(path);
  file.write(OleFileBytes(streamName, stream));
  file.commit();
}

}  // namespace pitdesk::xls
