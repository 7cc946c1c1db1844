#include "device/libusb_link.h"

#include "device/udev_rule.h"
#include "device/usbxpress_requests.h"

#include <libusb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <thread>

namespace pitdesk::device {

namespace {

// Both kinds of USBXpress device get their requests; failures are ignored.
using namespace usbxpress;
constexpr unsigned kControlTimeoutMs = 500;

constexpr int kReaderChunk = 4096;  // a multiple of the 64-byte packet
// A bulk IN transfer ends when it is full or the device sends a short
// packet. One that a device leaves partly filled (its data ended on a full
// packet) is handed over after this long, so no bytes wait for more.
constexpr unsigned kReaderTimeoutMs = 100;
constexpr std::size_t kHostBufferLimit = 1 << 20;
// The reader's thread, by name (15 characters at most).
constexpr const char* kReaderThreadName = "pitdesk-usb-in";

struct DeviceList {
  libusb_device** list = nullptr;
  ~DeviceList() {
    if (list) libusb_free_device_list(list, 1);
  }
};

// Opens and closes a device around one string query.
struct OpenDevice {
  libusb_device_handle* handle = nullptr;
  ~OpenDevice() {
    if (handle) libusb_close(handle);
  }
};

}  // namespace

struct LibusbLink::Impl {
  Clock& clock;
  std::vector<UsbId> ids;
  libusb_context* ctx = nullptr;

  std::mutex noticeMutex;
  std::function<void(const StatusMessage&)> notice;
  bool noticeGiven = false;

  std::atomic<std::uint32_t> readTimeoutMs{0};
  std::atomic<std::uint32_t> writeTimeoutMs{0};

  // The open link. Guarded by linkMutex, except that the reader thread uses
  // `handle` and `endpointIn` while it runs (they do not change meanwhile).
  std::mutex linkMutex;
  libusb_device_handle* handle = nullptr;
  libusb_device* device = nullptr;
  int interfaceNumber = 0;
  std::uint8_t endpointIn = 0;
  std::uint8_t endpointOut = 0;
  DeviceHandle linkId = kNoHandle;
  DeviceHandle nextLinkId = 1;

  // The reader: one bulk IN transfer kept submitted while the link is open,
  // its completions handled on the reader's thread (or on any thread that
  // waits for a transfer of its own meanwhile, as libusb allows).
  libusb_transfer* inTransfer = nullptr;
  std::vector<unsigned char> inBytes = std::vector<unsigned char>(kReaderChunk);
  std::thread reader;
  int readerDone = 0;  // set by the last callback; read by libusb's event loop

  // Host-side receive buffer, fed by the reader, and the reader's state.
  // The callback holds bufferMutex while it resubmits, so whoever holds it
  // sees the transfer either in flight or finished for good.
  std::mutex bufferMutex;
  std::condition_variable bufferChanged;
  std::deque<std::uint8_t> buffer;
  bool overrun = false;
  bool lost = false;            // the device went away while the link was open
  bool inActive = false;        // the transfer is submitted or about to be again
  bool stopping = false;        // the link is closing: no more submissions
  bool flushing = false;        // a flush waits for the transfer's cancellation
  std::uint64_t callbacks = 0;  // completions handled

  Impl(Clock& c, std::vector<UsbId> i) : clock(c), ids(std::move(i)) {
    if (libusb_init(&ctx) != 0) ctx = nullptr;
  }

  ~Impl() {
    closeLink();
    if (ctx) libusb_exit(ctx);
  }

  bool matches(const libusb_device_descriptor& d) const {
    return std::any_of(ids.begin(), ids.end(),
                       [&](const UsbId& id) { return id.vendor == d.idVendor && id.product == d.idProduct; });
  }

  // The `index`-th attached timer, referenced, or nullptr. Devices are
  // ordered by bus and address so that an index stays stable.
  libusb_device* findDevice(std::uint32_t index, std::uint32_t* count = nullptr) {
    if (count) *count = 0;
    if (!ctx) return nullptr;
    DeviceList all;
    const ssize_t n = libusb_get_device_list(ctx, &all.list);
    if (n < 0) return nullptr;
    std::vector<libusb_device*> found;
    for (ssize_t i = 0; i < n; ++i) {
      libusb_device_descriptor d{};
      if (libusb_get_device_descriptor(all.list[i], &d) == 0 && matches(d)) found.push_back(all.list[i]);
    }
    std::sort(found.begin(), found.end(), [](libusb_device* a, libusb_device* b) {
      return std::pair(libusb_get_bus_number(a), libusb_get_device_address(a)) <
             std::pair(libusb_get_bus_number(b), libusb_get_device_address(b));
    });
    if (count) *count = static_cast<std::uint32_t>(found.size());
    if (index >= found.size()) return nullptr;
    return libusb_ref_device(found[index]);
  }

  void explainOnce(libusb_device* dev) {
    libusb_device_descriptor d{};
    libusb_get_device_descriptor(dev, &d);
    std::function<void(const StatusMessage&)> handler;
    {
      std::lock_guard lock(noticeMutex);
      if (noticeGiven) return;
      noticeGiven = true;
      handler = notice;
    }
    const StatusMessage message = PermissionNotice({d.idVendor, d.idProduct}, libusb_get_bus_number(dev),
                                                   libusb_get_device_address(dev));
    if (handler)
      handler(message);
    else
      std::cerr << message.englishText() << '\n';
  }

  // libusb_open with the permission problem explained.
  int openDevice(libusb_device* dev, libusb_device_handle** h) {
    const int rc = libusb_open(dev, h);
    if (rc == LIBUSB_ERROR_ACCESS) explainOnce(dev);
    return rc;
  }

  bool findBulkEndpoints(libusb_device* dev) {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(dev, &config) != 0) return false;
    bool found = false;
    for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
      const libusb_interface& itf = config->interface[i];
      if (itf.num_altsetting < 1) continue;
      const libusb_interface_descriptor& alt = itf.altsetting[0];
      std::uint8_t in = 0, out = 0;
      for (int e = 0; e < alt.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& ep = alt.endpoint[e];
        if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK) continue;
        if (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) {
          if (!in) in = ep.bEndpointAddress;
        } else if (!out) {
          out = ep.bEndpointAddress;
        }
      }
      if (in && out) {
        interfaceNumber = alt.bInterfaceNumber;
        endpointIn = in;
        endpointOut = out;
        found = true;
      }
    }
    libusb_free_config_descriptor(config);
    return found;
  }

  void vendorRequest(std::uint8_t request, std::uint16_t value) {
    libusb_control_transfer(handle, kVendorOut, request, value, 0, nullptr, 0, kControlTimeoutMs);
  }

  void markLost() {
    std::lock_guard lock(bufferMutex);
    lost = true;
    bufferChanged.notify_all();
  }

  static void LIBUSB_CALL InDone(libusb_transfer* t) { static_cast<Impl*>(t->user_data)->inDone(t); }

  // Keeps what the transfer brought (a cancelled or timed-out one may have
  // brought some too) and submits it again unless the link closes or the
  // device is gone.
  void inDone(libusb_transfer* t) {
    std::lock_guard lock(bufferMutex);
    const std::size_t got = static_cast<std::size_t>(std::max(t->actual_length, 0));
    const std::size_t room = kHostBufferLimit - std::min(kHostBufferLimit, buffer.size());
    const std::size_t keep = std::min(room, got);
    buffer.insert(buffer.end(), t->buffer, t->buffer + keep);
    if (keep < got) overrun = true;

    bool again = !stopping;
    switch (t->status) {
      case LIBUSB_TRANSFER_COMPLETED:
      case LIBUSB_TRANSFER_TIMED_OUT:
      case LIBUSB_TRANSFER_OVERFLOW: break;
      case LIBUSB_TRANSFER_CANCELLED: flushing = false; break;
      case LIBUSB_TRANSFER_STALL: libusb_clear_halt(handle, endpointIn); break;
      default:  // NO_DEVICE, ERROR: the timer is gone
        lost = true;
        again = false;
    }
    if (again && libusb_submit_transfer(t) != 0) {
      lost = true;  // nothing more can arrive
      again = false;
    }
    if (!again) {
      inActive = false;
      readerDone = 1;
    }
    ++callbacks;
    bufferChanged.notify_all();
  }

  // Submits the reader's transfer and starts the thread that handles its
  // completions. False when the transfer could not be submitted.
  bool startReader() {
    inTransfer = libusb_alloc_transfer(0);
    if (!inTransfer) return false;
    libusb_fill_bulk_transfer(inTransfer, handle, endpointIn, inBytes.data(), kReaderChunk, &Impl::InDone, this,
                              kReaderTimeoutMs);
    {
      std::lock_guard lock(bufferMutex);
      buffer.clear();
      overrun = lost = stopping = flushing = false;
      readerDone = 0;
      inActive = libusb_submit_transfer(inTransfer) == 0;
      if (!inActive) {
        libusb_free_transfer(inTransfer);
        inTransfer = nullptr;
        return false;
      }
    }
    reader = std::thread([this] {
      pthread_setname_np(pthread_self(), kReaderThreadName);
      while (readerActive()) libusb_handle_events_completed(ctx, &readerDone);
    });
    return true;
  }

  bool readerActive() {
    std::lock_guard lock(bufferMutex);
    return inActive;
  }

  // Cancels the transfer in flight and waits until its callback ran: once
  // cancelled, or ending otherwise when it was just completing. `until`
  // says when the wait is over (under bufferMutex).
  template <typename Until>
  void cancelReader(std::unique_lock<std::mutex>& lock, Until until) {
    while (inActive && !until()) {
      const std::uint64_t seen = callbacks;
      lock.unlock();
      libusb_cancel_transfer(inTransfer);
      lock.lock();
      bufferChanged.wait(lock, [&] { return callbacks != seen || !inActive; });
    }
  }

  void stopReader() {
    if (!inTransfer) return;
    {
      std::unique_lock lock(bufferMutex);
      stopping = true;
      cancelReader(lock, [] { return false; });
    }
    if (reader.joinable()) reader.join();
    libusb_free_transfer(inTransfer);
    inTransfer = nullptr;
  }

  void closeLink() {
    std::lock_guard lock(linkMutex);
    closeLinkLocked();
  }

  void closeLinkLocked() {
    if (!handle) return;
    stopReader();
    vendorRequest(kMcuRequest, kMcuClose);
    vendorRequest(kCp210xEnable, kCp210xUartOff);
    libusb_release_interface(handle, interfaceNumber);
    libusb_close(handle);
    libusb_unref_device(device);
    handle = nullptr;
    device = nullptr;
    linkId = kNoHandle;
  }

  bool valid(DeviceHandle h) const { return handle && h == linkId; }
};

LibusbLink::LibusbLink(Clock& clock, std::vector<UsbId> ids)
    : impl_(std::make_unique<Impl>(clock, std::move(ids))) {}

LibusbLink::~LibusbLink() = default;

void LibusbLink::setNoticeHandler(std::function<void(const StatusMessage&)> handler) {
  std::lock_guard lock(impl_->noticeMutex);
  impl_->notice = std::move(handler);
}

bool LibusbLink::available() const { return impl_->ctx != nullptr; }

namespace {

// "sudo udevadm ARGUMENTS", for the user to run.
std::string UdevCommand(const std::vector<std::string>& arguments) {
  std::string command = "sudo udevadm";
  for (const std::string& a : arguments) command += " " + a;
  return command;
}

}  // namespace

// The rule and the commands that apply it to this timer alone; the window's
// Help > Set up timer access offers the same without a terminal.
StatusMessage LibusbLink::PermissionNotice(UsbId id, int bus, int address) {
  return MakeMessage(DeviceMessage::NoPermission,
                     {FormatUsbId(id), std::to_string(bus), std::to_string(address),
                      std::string("packaging/") + kUdevRuleName, std::string(kUdevRuleFolder) + "/",
                      UdevCommand(UdevReloadArguments()) + " && " + UdevCommand(UdevTriggerArguments(id))});
}

SiStatus LibusbLink::SI_GetNumDevices(std::uint32_t& count) {
  if (libusb_device* dev = impl_->findDevice(std::numeric_limits<std::uint32_t>::max(), &count))
    libusb_unref_device(dev);
  return count > 0 ? SI_SUCCESS : SI_DEVICE_NOT_FOUND;
}

SiStatus LibusbLink::SI_GetProductString(std::uint32_t device, std::span<char> buffer, ProductString which) {
  if (!buffer.empty()) buffer[0] = '\0';
  libusb_device* dev = impl_->findDevice(device);
  if (!dev) return SI_DEVICE_NOT_FOUND;
  struct Unref {
    libusb_device* d;
    ~Unref() { libusb_unref_device(d); }
  } unref{dev};

  libusb_device_descriptor d{};
  if (libusb_get_device_descriptor(dev, &d) != 0) return SI_DEVICE_NOT_FOUND;
  auto put = [&](const std::string& text) {
    if (buffer.empty()) return;
    const std::size_t n = std::min(text.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), n);
    buffer[n] = '\0';
  };
  std::uint8_t index = 0;
  switch (which) {
    case ProductString::VendorId: put(FormatUsbId({d.idVendor, d.idProduct}).substr(0, 4)); return SI_SUCCESS;
    case ProductString::ProductId: put(FormatUsbId({d.idVendor, d.idProduct}).substr(5)); return SI_SUCCESS;
    case ProductString::SerialNumber: index = d.iSerialNumber; break;
    case ProductString::Description: index = d.iProduct; break;
    case ProductString::LinkName: index = d.iManufacturer; break;
    default: return SI_INVALID_PARAMETER;
  }
  if (index == 0) return SI_SUCCESS;  // the device has no such string

  unsigned char text[kProductStringSize] = {};
  int n = 0;
  {
    // A string query needs an open handle: the link's own when it is open
    // on this device, otherwise a short-lived one.
    std::lock_guard lock(impl_->linkMutex);
    if (impl_->handle && impl_->device == dev) {
      n = libusb_get_string_descriptor_ascii(impl_->handle, index, text, sizeof text - 1);
    } else {
      OpenDevice open;
      if (impl_->openDevice(dev, &open.handle) != 0) return SI_DEVICE_NOT_FOUND;
      n = libusb_get_string_descriptor_ascii(open.handle, index, text, sizeof text - 1);
    }
  }
  if (n < 0) return SI_DEVICE_NOT_FOUND;
  put(std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n)));
  return SI_SUCCESS;
}

SiStatus LibusbLink::SI_Open(std::uint32_t device, DeviceHandle& handle) {
  Impl& m = *impl_;
  std::lock_guard lock(m.linkMutex);
  if (m.handle) return SI_DEVICE_NOT_FOUND;  // one link at a time
  libusb_device* dev = m.findDevice(device);
  if (!dev) return SI_DEVICE_NOT_FOUND;
  libusb_device_handle* h = nullptr;
  if (m.openDevice(dev, &h) != 0 || !m.findBulkEndpoints(dev)) {
    if (h) libusb_close(h);
    libusb_unref_device(dev);
    return SI_DEVICE_NOT_FOUND;
  }
  libusb_set_auto_detach_kernel_driver(h, 1);
  if (libusb_claim_interface(h, m.interfaceNumber) != 0) {
    libusb_close(h);
    libusb_unref_device(dev);
    return SI_DEVICE_NOT_FOUND;
  }
  m.handle = h;
  m.device = dev;
  libusb_clear_halt(h, m.endpointIn);
  libusb_clear_halt(h, m.endpointOut);
  m.vendorRequest(kCp210xEnable, kCp210xUartOn);
  m.vendorRequest(kMcuRequest, kMcuOpen);
  if (!m.startReader()) {
    m.closeLinkLocked();
    return SI_DEVICE_NOT_FOUND;
  }
  handle = m.linkId = m.nextLinkId++;
  return SI_SUCCESS;
}

SiStatus LibusbLink::SI_Close(DeviceHandle handle) {
  {
    std::lock_guard lock(impl_->linkMutex);
    if (!impl_->valid(handle)) return SI_INVALID_HANDLE;
  }
  impl_->closeLink();
  return SI_SUCCESS;
}

SiStatus LibusbLink::SI_SetBaudRate(DeviceHandle handle, std::uint32_t baud) {
  Impl& m = *impl_;
  std::lock_guard lock(m.linkMutex);
  if (!m.valid(handle)) return SI_INVALID_HANDLE;
  // Only a CP210x has a UART to set; an MCU device stalls the request,
  // which is not a failure. A device that is gone is.
  unsigned char data[4] = {static_cast<unsigned char>(baud), static_cast<unsigned char>(baud >> 8),
                           static_cast<unsigned char>(baud >> 16), static_cast<unsigned char>(baud >> 24)};
  const int rc = libusb_control_transfer(m.handle, kVendorOut, kCp210xSetBaud, 0, 0, data, 4, kControlTimeoutMs);
  return rc == LIBUSB_ERROR_NO_DEVICE ? SI_DEVICE_NOT_FOUND : SI_SUCCESS;
}

SiStatus LibusbLink::SI_SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
  impl_->readTimeoutMs = readMs;
  impl_->writeTimeoutMs = writeMs;
  return SI_SUCCESS;
}

SiStatus LibusbLink::SI_FlushBuffers(DeviceHandle handle, std::uint8_t transmit, std::uint8_t receive) {
  Impl& m = *impl_;
  std::lock_guard lock(m.linkMutex);  // the reader's transfer stays while the flush waits
  if (!m.valid(handle)) return SI_INVALID_HANDLE;
  if (transmit || receive) {
    m.vendorRequest(kMcuRequest, kMcuPurge);
    m.vendorRequest(kCp210xPurge, kCp210xPurgeBoth);
  }
  if (receive) {
    // Bytes already on their way, in the transfer in flight, are dropped
    // too: it is cancelled (handing them over) and submitted again.
    std::unique_lock b(m.bufferMutex);
    m.flushing = true;
    m.cancelReader(b, [&] { return !m.flushing; });
    m.flushing = false;
    m.buffer.clear();
    m.overrun = false;
  }
  return SI_SUCCESS;
}

SiStatus LibusbLink::SI_Write(DeviceHandle handle, std::span<const std::uint8_t> bytes, std::uint32_t& written) {
  Impl& m = *impl_;
  written = 0;
  std::lock_guard lock(m.linkMutex);
  if (!m.valid(handle)) return SI_INVALID_HANDLE;
  int done = 0;
  const int rc = libusb_bulk_transfer(m.handle, m.endpointOut, const_cast<unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()), &done, m.writeTimeoutMs.load());
  written = static_cast<std::uint32_t>(std::max(done, 0));
  if (rc == LIBUSB_ERROR_NO_DEVICE) m.markLost();
  return rc == 0 ? SI_SUCCESS : SI_WRITE_ERROR;
}

SiStatus LibusbLink::SI_Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& read) {
  Impl& m = *impl_;
  read = 0;
  {
    std::lock_guard lock(m.linkMutex);
    if (!m.valid(handle)) return SI_INVALID_HANDLE;
  }
  // The device's own pace sets this wait, so it runs on real time.
  std::unique_lock b(m.bufferMutex);
  m.bufferChanged.wait_for(b, std::chrono::milliseconds(m.readTimeoutMs.load()),
                           [&] { return !m.buffer.empty() || m.lost; });
  if (m.buffer.empty()) return m.lost ? SI_READ_ERROR : SI_SUCCESS;
  const std::size_t n = std::min(buffer.size(), m.buffer.size());
  std::copy_n(m.buffer.begin(), n, buffer.begin());
  m.buffer.erase(m.buffer.begin(), m.buffer.begin() + static_cast<long>(n));
  read = static_cast<std::uint32_t>(n);
  return SI_SUCCESS;
}

SiStatus LibusbLink::SI_CheckRXQueue(DeviceHandle handle, std::uint32_t& waiting, std::uint32_t& queueStatus) {
  Impl& m = *impl_;
  waiting = 0;
  queueStatus = SI_RX_EMPTY;
  {
    std::lock_guard lock(m.linkMutex);
    if (!m.valid(handle)) return SI_INVALID_HANDLE;
  }
  std::lock_guard b(m.bufferMutex);
  waiting = static_cast<std::uint32_t>(m.buffer.size());
  queueStatus = m.overrun ? SI_RX_OVERRUN : waiting > 0 ? SI_RX_READY : SI_RX_EMPTY;
  return m.lost ? SI_DEVICE_NOT_FOUND : SI_SUCCESS;
}

}  // namespace pitdesk::device
