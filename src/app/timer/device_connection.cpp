#include "app/timer/device_connection.h"

#include "device/libusb_link.h"

namespace pitdesk::app {

DeviceConnection::DeviceConnection(std::shared_ptr<device::Clock> clock, std::unique_ptr<device::UsbLink> link)
    : clock_(std::move(clock)), link_(std::move(link)), poll_(*link_, *clock_, lock_) {}

std::unique_ptr<DeviceConnection> DeviceConnection::Usb(std::vector<device::UsbId> ids) {
  auto clock = std::make_shared<device::RealClock>();
  auto usb = std::make_unique<device::LibusbLink>(*clock, std::move(ids));
  device::LibusbLink* raw = usb.get();
  std::unique_ptr<DeviceConnection> c(new DeviceConnection(clock, std::move(usb)));
  // The notice may come from the receive's worker thread: hand it over to
  // the GUI thread.
  // The link lives no longer than the connection, so `self` is valid
  // whenever the handler runs; a queued call to a connection destroyed
  // meanwhile is dropped.
  DeviceConnection* self = c.get();
  raw->setNoticeHandler([self](const device::StatusMessage& message) {
    QMetaObject::invokeMethod(self, [self, message] { emit self->notice(message); }, Qt::QueuedConnection);
  });
  return c;
}

std::unique_ptr<DeviceConnection> DeviceConnection::Simulated(std::string image,
                                                              std::shared_ptr<device::Clock> clock) {
  if (!clock) clock = std::make_shared<device::RealClock>();
  auto timer = std::make_unique<device::SimulatedTimer>(*clock, std::move(image));
  device::SimulatedTimer* raw = timer.get();
  std::unique_ptr<DeviceConnection> c(new DeviceConnection(std::move(clock), std::move(timer)));
  c->simulated_ = raw;
  return c;
}

}  // namespace pitdesk::app
