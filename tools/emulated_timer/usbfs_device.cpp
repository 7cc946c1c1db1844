/*
 * Emulates a timer's usbfs device node for libusb under umockdev. Ioctls arrive on umockdev's
 * thread through HandleIoctl. Control transfers are answered at once from the descriptors and the
 * timer model, and bulk OUT blocks go to TimerModel::hostWrite. Bulk IN URBs wait in pendingIn_
 * until the pacer thread fills them as the timer's data falls due. Finished URBs move to
 * completed_ to be reaped, and the FIFO node is made writable while they wait, so a client's poll
 * wakes. gGenerations tags each client with the timer's attachment, so clients opened before an
 * unplug get ENODEV.
 */
#include "usbfs_device.h"

#include "device/usbxpress_requests.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <linux/usbdevice_fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <umockdev.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace pitdesk::emulation {

namespace {

// USB requests the timer answers.
constexpr std::uint8_t kStandardIn = 0x80;
// 0x80 is the standard device-to-host request type and 0x06 is GET_DESCRIPTOR, as the USB
// specification numbers them.
constexpr std::uint8_t kGetDescriptor = 0x06;
using namespace device::usbxpress;
constexpr std::uint8_t kEndpointIn = 0x81;
constexpr std::uint8_t kEndpointOut = 0x01;
// A control URB's buffer starts with the 8-byte setup packet, and any answer is written after it.
constexpr std::size_t kSetupSize = 8;
// The pipe is sized to this, and setReady reads or writes this many bytes in one call to drain or
// fill the FIFO.
constexpr int kFifoSize = 4096;

// The device node is also opened by this process's own code under
// umockdev's preload: plain system calls keep the library's wrappers away.
int RawOpen(const std::string& path) {
  // O_RDWR on a FIFO gives this process both ends, so it can fill and drain the FIFO alone.
  // O_NONBLOCK keeps a write to a full FIFO from blocking.
  return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
}
void RawClose(int fd) { ::syscall(SYS_close, fd); }

// Names the calling thread once, so that measurements can tell the
// emulation's CPU from the program's.
void NameEmulationThread(const char* name) {
  thread_local bool named = false;
  // named turns true only when the call succeeds, so a failed attempt is tried again on the next
  // call.
  if (!named) named = ::pthread_setname_np(::pthread_self(), name) == 0;
}

// Appends a zero byte after each character and then writes the length and the string type into the
// two header bytes. For example, "AB" gives 06 03 'A' 00 'B' 00.
std::string StringDescriptor(std::string_view text) {
  std::string d(2, '\0');
  for (char c : text) {
    d.push_back(c);
    d.push_back('\0');
  }
  d[0] = static_cast<char>(d.size());
  d[1] = 0x03;
  return d;
}

}  // namespace

struct UsbfsDevice::Urb {
  UMockdevIoctlClient* client = nullptr;
  UMockdevIoctlData* data = nullptr;    // struct usbdevfs_urb, a local copy
  UMockdevIoctlData* buffer = nullptr;  // its buffer, a local copy
  // Counts the bytes placed in the buffer so far. For control URBs it counts only the answer after
  // the setup packet, because that is what actual_length reports.
  int filled = 0;

  usbdevfs_urb& urb() const { return *reinterpret_cast<usbdevfs_urb*>(data->data); }
  std::uint8_t* bytes() const { return buffer ? buffer->data : nullptr; }
  int length() const { return buffer ? buffer->data_len : 0; }
  // Drops the umockdev data references; the Urb itself must still be deleted by its owner.
  void release() {
    if (buffer) g_object_unref(buffer);
    if (data) g_object_unref(data);
  }
};

namespace {
// Which attachment each open client belongs to: a node opened before a
// pull-out stays dead after the timer comes back.
std::mutex gGenerationsMutex;
// Keyed by client pointer. A client with no entry is never treated as stale.
std::map<const void*, std::uint64_t> gGenerations;
}  // namespace

UsbfsDevice::UsbfsDevice(device::TimerModel& timer, device::UsbId id, std::function<void()> onUnplugged)
    : timer_(timer), id_(id), onUnplugged_(std::move(onUnplugged)) {
  handler_ = umockdev_ioctl_base_new();
  g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(HandleIoctl), this);
  g_signal_connect(handler_, "client-connected", G_CALLBACK(+[](UMockdevIoctlBase*, UMockdevIoctlClient* c, void* self) {
                     auto* d = static_cast<UsbfsDevice*>(self);
                     std::lock_guard lock(gGenerationsMutex);
                     // Records which attachment of the timer was current when the client
                     // connected.
                     gGenerations[c] = d->timer_.attachment();
                   }),
                   this);
  g_signal_connect(handler_, "client-vanished", G_CALLBACK(+[](UMockdevIoctlBase*, UMockdevIoctlClient* c, void* self) {
                     auto* d = static_cast<UsbfsDevice*>(self);
                     {
                       std::lock_guard lock(gGenerationsMutex);
                       gGenerations.erase(c);
                     }
                     // Its URBs die with it, as when a program closes usbfs.
                     std::lock_guard lock(d->mutex_);
                     // A vanished client's URBs are freed from both lists without being completed.
                     // Readiness is then recomputed, because completed_ may now be empty.
                     for (auto* list : {&d->pendingIn_, &d->completed_}) {
                       for (auto it = list->begin(); it != list->end();) {
                         if ((*it)->client != c) {
                           ++it;
                           continue;
                         }
                         (*it)->release();
                         delete *it;
                         it = list->erase(it);
                       }
                     }
                     d->setReady(!d->completed_.empty());
                   }),
                   this);
  // The pacer starts last, once the handler and its signals are in place.
  pacer_ = std::thread([this] { pace(); });
}

UsbfsDevice::~UsbfsDevice() {
  {
    std::lock_guard lock(mutex_);
    // stop_ is set and the condition notified under mutex_, so pace wakes, leaves its loop and can
    // be joined.
    stop_ = true;
    changed_.notify_all();
  }
  pacer_.join();
  // The signal handlers are disconnected before the URBs are freed, so no callback can reach a
  // freed URB.
  g_signal_handlers_disconnect_by_data(handler_, this);
  for (auto* list : {&pendingIn_, &completed_})
    for (Urb* u : *list) {
      u->release();
      delete u;
    }
  g_object_unref(handler_);
  if (nodeFd_ >= 0) RawClose(nodeFd_);
  if (context_) g_main_context_unref(context_);
}

std::string UsbfsDevice::descriptors() const {
  // Multi-byte fields are little-endian, so vendor 0x10C4 is stored as C4 10. The sizes 18 + 9 + 9
  // + 7 + 7 make 50 bytes. The configuration's total length 0x20 = 32 covers the last four parts,
  // which is why control() splits at byte 18.
  const std::uint8_t bytes[] = {
      // device: USB 2.0, vendor class, 64-byte control packets, strings 1-3, one configuration
      0x12, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x40, static_cast<std::uint8_t>(id_.vendor),
      static_cast<std::uint8_t>(id_.vendor >> 8), static_cast<std::uint8_t>(id_.product),
      static_cast<std::uint8_t>(id_.product >> 8), 0x00, 0x01, 0x01, 0x02, 0x03, 0x01,
      // configuration 1: one interface, bus powered, 100 mA
      0x09, 0x02, 0x20, 0x00, 0x01, 0x01, 0x00, 0x80, 0x32,
      // interface 0: two endpoints, vendor specific
      0x09, 0x04, 0x00, 0x00, 0x02, 0xFF, 0x00, 0x00, 0x00,
      // bulk IN 0x81 and bulk OUT 0x01, 64-byte packets
      0x07, 0x05, kEndpointIn, 0x02, 0x40, 0x00, 0x00,
      0x07, 0x05, kEndpointOut, 0x02, 0x40, 0x00, 0x00};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void UsbfsDevice::makeNode(const std::string& path) {
  std::lock_guard lock(mutex_);
  ::unlink(path.c_str());
  // The unlink before mkfifo lets a re-plug make the node again over the previous one.
  if (::mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("cannot make the device node " + path);
  ::chmod(path.c_str(), 0666);
  if (nodeFd_ >= 0) RawClose(nodeFd_);
  nodeFd_ = RawOpen(path);
  if (nodeFd_ < 0) throw std::runtime_error("cannot open the device node " + path);
  ::fcntl(nodeFd_, F_SETPIPE_SZ, kFifoSize);
  // ready_ starts true for the empty FIFO, so setReady(false) fills it when no URB has completed
  // yet.
  ready_ = true;  // an empty FIFO can be written to
  setReady(!completed_.empty());
}

void UsbfsDevice::setReady(bool ready) {
  // Before makeNode there is no node to toggle. ready_ changes only when the read or write
  // actually moved bytes.
  if (ready == ready_ || nodeFd_ < 0) return;
  char fill[kFifoSize] = {};
  // A full FIFO polls as not writable, an empty one as writable.
  const long n = ready ? ::syscall(SYS_read, nodeFd_, fill, sizeof fill) : ::syscall(SYS_write, nodeFd_, fill, sizeof fill);
  if (n > 0) ready_ = ready;
}

int UsbfsDevice::HandleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
  return static_cast<UsbfsDevice*>(self)->handleIoctl(client) ? TRUE : FALSE;
}

bool UsbfsDevice::handleIoctl(UMockdevIoctlClient* client) {
  // The context is captured on the first ioctl, as the thread-default context of umockdev's
  // thread.
  if (!context_) context_ = g_main_context_ref(g_main_context_get_thread_default());
  NameEmulationThread(kUsbfsThreadName);  // umockdev's thread, which plays the kernel
  const unsigned long request = umockdev_ioctl_client_get_request(client);
  bool stale = false;
  {
    std::lock_guard lock(gGenerationsMutex);
    const auto it = gGenerations.find(client);
    stale = it != gGenerations.end() && it->second != timer_.attachment();
  }
  {
    std::lock_guard lock(mutex_);
    // After a disconnect or for a stale client, reaping still works while that client has
    // completed URBs, so libusb can collect the URBs that ended with -ESHUTDOWN. Every other
    // request gets ENODEV.
    if (gone_ || stale) {
      // Completed URBs can still be reaped after a disconnect; nothing else.
      if (request == USBDEVFS_REAPURB || request == USBDEVFS_REAPURBNDELAY) {
        const bool any = std::any_of(completed_.begin(), completed_.end(), [&](Urb* u) { return u->client == client; });
        if (!any) {
          umockdev_ioctl_client_complete(client, -1, ENODEV);
          return true;
        }
      } else {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return true;
      }
    }
  }
  switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
      UMockdevIoctlData* caps = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(std::uint32_t), nullptr);
      // Reporting REAP_AFTER_DISCONNECT matches the reap allowance above.
      const std::uint32_t value = USBDEVFS_CAP_NO_PACKET_SIZE_LIM | USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
      std::memcpy(caps->data, &value, sizeof value);
      umockdev_ioctl_client_complete(client, 0, 0);
      g_object_unref(caps);
      return true;
    }
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_DISCONNECT_CLAIM:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_CLEAR_HALT:
    case USBDEVFS_RESETEP:
    case USBDEVFS_RESET:
      // These requests succeed and change nothing in the emulation.
      umockdev_ioctl_client_complete(client, 0, 0);
      return true;
    case USBDEVFS_GETDRIVER:
    case USBDEVFS_IOCTL:  // no kernel driver to detach
      // ENODATA reports that no kernel driver is bound, so there is nothing to detach.
      umockdev_ioctl_client_complete(client, -1, ENODATA);
      return true;
    case USBDEVFS_SUBMITURB: submit(client); return true;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY: reap(client); return true;
    case USBDEVFS_DISCARDURB: discard(client); return true;
    default:
      // ENOTTY answers any ioctl the emulation does not know.
      umockdev_ioctl_client_complete(client, -1, ENOTTY);
      return true;
  }
}

void UsbfsDevice::submit(UMockdevIoctlClient* client) {
  // The Urb starts with only client set. It belongs to whichever list holds it until it is reaped,
  // or until its client vanishes.
  auto* urb = new Urb{client};
  urb->data = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(usbdevfs_urb), nullptr);
  if (!urb->data) {
    delete urb;
    umockdev_ioctl_client_complete(client, -1, EFAULT);
    return;
  }
  const usbdevfs_urb& u = urb->urb();
  // The buffer is resolved only for a non-zero length. Otherwise bytes() is null and length() is
  // 0, so such a control URB falls to the last branch and ends with -EPIPE.
  if (u.buffer_length > 0)
    urb->buffer = umockdev_ioctl_data_resolve(urb->data, offsetof(usbdevfs_urb, buffer),
                                              static_cast<std::size_t>(u.buffer_length), nullptr);
  bool unplugged = false;
  {
    std::lock_guard lock(mutex_);
    if (u.type == USBDEVFS_URB_TYPE_CONTROL && urb->length() >= static_cast<int>(kSetupSize)) {
      control(urb);
    } else if (u.type == USBDEVFS_URB_TYPE_BULK && u.endpoint == kEndpointOut) {
      // A false result from hostWrite means the timer was pulled out during the write.
      if (timer_.hostWrite({urb->bytes(), static_cast<std::size_t>(urb->length())})) {
        urb->filled = urb->length();
        complete(urb, 0);
      } else {
        // Pulled out while the block was on its way.
        complete(urb, -ESHUTDOWN);
        // This also ends the pending IN URBs. onUnplugged_ runs only after mutex_ is released,
        // because the bus's callback takes the bus lock and tells umockdev to remove the device.
        disconnectLocked();
        unplugged = true;
      }
      changed_.notify_all();  // a command may have started a stream
    } else if (u.type == USBDEVFS_URB_TYPE_BULK && u.endpoint == kEndpointIn) {
      pendingIn_.push_back(urb);
      changed_.notify_all();
    } else {
      complete(urb, -EPIPE);
    }
  }
  // The submit ioctl succeeds even for a URB that completed with an error; the client sees that
  // status when it reaps.
  umockdev_ioctl_client_complete(client, 0, 0);
  if (unplugged && onUnplugged_) onUnplugged_();
}

void UsbfsDevice::control(Urb* urb) {
  const std::uint8_t* setup = urb->bytes();
  const std::uint8_t type = setup[0], request = setup[1];
  // wValue and wLength are read little-endian from setup bytes 2-3 and 6-7. The high byte of
  // wValue selects the descriptor type and the low byte its index.
  const std::uint16_t value = setup[2] | setup[3] << 8;
  const std::uint16_t length = setup[6] | setup[7] << 8;
  std::string answer;
  bool stall = false;
  if (type == kStandardIn && request == kGetDescriptor) {
    const std::string all = descriptors();
    switch (value >> 8) {
      case 0x01: answer = all.substr(0, 18); break;
      case 0x02: answer = all.substr(18); break;
      case 0x03:
        switch (value & 0xFF) {
          // String 0 answers with a single language ID, which hosts read before asking for strings
          // 1 to 3.
          case 0: answer = std::string("\x04\x03\x09\x04", 4); break;
          case 1: answer = StringDescriptor(kManufacturer); break;
          case 2: answer = StringDescriptor(kProduct); break;
          case 3: answer = StringDescriptor(timer_.identification()); break;
          default: stall = true;
        }
        break;
      default: stall = true;
    }
  } else if (type == kVendorOut && request == kMcuRequest) {
    // Only the three MCU values act on the timer; any other value stalls.
    switch (value) {
      case kMcuOpen: timer_.linkOpened(); break;
      case kMcuClose: timer_.linkClosed(); break;
      case kMcuPurge: timer_.dropWaiting(); break;
      default: stall = true;
    }
  } else {
    stall = true;  // a CP210x bridge's requests and anything else
  }
  if (stall) {
    complete(urb, -EPIPE);
    return;
  }
  // The copy is capped by the answer, by the host's wLength and by the buffer space after the
  // setup packet. For example, an 18-byte device descriptor asked for with wLength 64 in a 72-byte
  // buffer copies 18 bytes.
  const std::size_t n = std::min<std::size_t>({answer.size(), length, urb->length() - kSetupSize});
  std::memcpy(urb->bytes() + kSetupSize, answer.data(), n);
  urb->filled = static_cast<int>(n);
  complete(urb, 0);
}

void UsbfsDevice::complete(Urb* urb, int status) {
  // status carries a negative errno value or 0, and actual_length carries the bytes filled.
  urb->urb().status = status;
  urb->urb().actual_length = urb->filled;
  completed_.push_back(urb);
  // A completed URB makes the node writable, so the client's poll wakes and the client reaps.
  setReady(true);
}

void UsbfsDevice::reap(UMockdevIoctlClient* client) {
  Urb* urb = nullptr;
  {
    std::lock_guard lock(mutex_);
    // Takes this client's oldest completed URB, so URBs are reaped in the order they completed.
    const auto it = std::find_if(completed_.begin(), completed_.end(), [&](Urb* u) { return u->client == client; });
    if (it != completed_.end()) {
      urb = *it;
      completed_.erase(it);
    }
    setReady(!completed_.empty());
    if (!urb) {
      // EAGAIN means nothing is ready yet; ENODEV means the device is gone.
      umockdev_ioctl_client_complete(client, -1, gone_ ? ENODEV : EAGAIN);
      return;
    }
  }
  UMockdevIoctlData* pointer = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(void*), nullptr);
  // Writes the client's own address of the URB into the reap argument, since REAPURB hands back
  // the URB pointer the client submitted.
  umockdev_ioctl_data_set_ptr(pointer, 0, urb->data);
  umockdev_ioctl_client_complete(client, 0, 0);
  g_object_unref(pointer);
  urb->release();
  delete urb;
}

void UsbfsDevice::discard(UMockdevIoctlClient* client) {
  unsigned long address = 0;
  // DISCARDURB's argument is the URB's address in the client, which is compared with each pending
  // URB's client_addr.
  std::memcpy(&address, umockdev_ioctl_client_get_arg(client)->data, sizeof address);
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(pendingIn_.begin(), pendingIn_.end(),
                               [&](Urb* u) { return u->client == client && u->data->client_addr == address; });
  // Only IN URBs still waiting can be cancelled; any other URB gets EINVAL.
  if (it == pendingIn_.end()) {
    umockdev_ioctl_client_complete(client, -1, EINVAL);
    return;
  }
  Urb* urb = *it;
  pendingIn_.erase(it);
  // What arrived so far goes back with the cancelled URB.
  complete(urb, -ENOENT);
  umockdev_ioctl_client_complete(client, 0, 0);
}

void UsbfsDevice::fillInUrbs() {
  while (!gone_ && !pendingIn_.empty()) {
    Urb* urb = pendingIn_.front();
    // take copies the due bytes into the unfilled part of the buffer. A 64-byte URB holding 20
    // bytes keeps waiting while more data is due, but completes short with 20 bytes once no
    // further arrival is pending. An empty URB always keeps waiting.
    urb->filled += static_cast<int>(timer_.take({urb->bytes() + urb->filled, static_cast<std::size_t>(urb->length() - urb->filled)}));
    // A full URB completes, and so does one holding the stream's last
    // (short) packet.
    if (urb->filled < urb->length() && (urb->filled == 0 || timer_.nextArrival())) break;
    pendingIn_.pop_front();
    complete(urb, 0);
  }
}

void UsbfsDevice::disconnectLocked() {
  // Repeated calls do nothing, so both the fault path and unplug can call this safely.
  if (gone_) return;
  gone_ = true;
  while (!pendingIn_.empty()) {
    Urb* urb = pendingIn_.front();
    pendingIn_.pop_front();
    complete(urb, -ESHUTDOWN);
  }
  // The node is made writable so clients wake and reap the URBs just ended.
  setReady(true);
}

void UsbfsDevice::disconnect() {
  // The timer is pulled out first. fillInUrbs then hands over data that is already due before the
  // remaining URBs end with -ESHUTDOWN.
  timer_.pullOut();
  std::lock_guard lock(mutex_);
  fillInUrbs();
  disconnectLocked();
}

void UsbfsDevice::reconnect() {
  timer_.plugIn();
  std::lock_guard lock(mutex_);
  // Clients opened before the unplug still get ENODEV through the attachment check in handleIoctl.
  gone_ = false;
}

void UsbfsDevice::pace() {
  NameEmulationThread(kPacerThreadName);
  std::unique_lock lock(mutex_);
  while (!stop_) {
    fillInUrbs();
    // This catches a fault inside the timer model that pulls it out during a stream with no host
    // write involved.
    if (!gone_ && !timer_.pluggedIn()) {
      // Pulled out by a fault in the middle of the stream.
      disconnectLocked();
      // The lock is released around onUnplugged_, because the bus's callback takes the bus lock
      // and ends in umockdev calls.
      lock.unlock();
      if (onUnplugged_) onUnplugged_();
      lock.lock();
      continue;
    }
    std::optional<device::Clock::TimePoint> wake;
    if (!gone_ && !pendingIn_.empty()) {
      const Urb* urb = pendingIn_.front();
      // The thread sleeps until the bytes that would fill the front URB arrive. With no pending
      // URB it waits for a notification from submit or the destructor.
      wake = timer_.arrivalOf(static_cast<std::size_t>(urb->length() - urb->filled));
    }
    if (wake)
      changed_.wait_until(lock, *wake);
    else
      changed_.wait(lock);
  }
}

}  // namespace pitdesk::emulation
