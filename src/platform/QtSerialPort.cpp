/*
 * Turns a port number and a settings text into an open QSerialPort, then moves bytes through it by
 * polling. The number and the settings are only stored when set; open() maps the number to a
 * device path and applies both, so they must be set before it. Input, output and break calls first
 * pass requireOpen(), and device errors leave through failed() as a Fault. QSerialPort keeps its
 * last error until it is cleared, so these calls clear it to keep a harmless timeout from being
 * taken for a later failure.
 */
#include "platform/QtSerialPort.h"

#include <QSerialPort>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/Fault.h"

namespace calyx {

namespace fs = std::filesystem;

namespace {

// The rates the meter's port control has always offered.
constexpr int kBaudRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,   14400,
                              19200, 28800, 38400, 56000, 57600, 115200, 128000, 256000};

std::string lower(std::string s) {
    // tolower() is undefined for negative values, which a plain char above 127 may be, hence the
    // cast.
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string &s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// An empty text is refused, and so are signs and blanks, which std::stoi would let through.
bool allDigits(const std::string &s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string serialDevicePath(const std::string &programFolder, int port, const std::string &deviceFolder) {
    if (port < 1 || port > kHighestSerialPort) return {};
    const std::string name = "COM" + std::to_string(port);
    std::error_code ec;
    // The entry of the program folder: the exact name, else the same name in other case.
    const fs::path exact = fs::path(programFolder) / name;
    // symlink_status() does not follow the link, so an entry whose device is unplugged still
    // counts and the search does not move on to another device.
    if (fs::exists(fs::symlink_status(exact, ec))) return exact.string();
    // A folder that cannot be read sets ec and ends the search without throwing.
    for (fs::directory_iterator it(programFolder.empty() ? "." : programFolder, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) == lower(name)) return it->path().string();
    }
    const std::string usb = deviceFolder + "/ttyUSB" + std::to_string(port - 1);
    if (fs::exists(usb, ec)) return usb;
    // Returned without checking that it exists, so there is a name to report when opening it
    // fails.
    return deviceFolder + "/ttyS" + std::to_string(port - 1);
}

// Takes exactly four parts, with blanks around each ignored: "9600, e,7,1.5" gives baud 9600,
// parity 'E', 7 data bits and stopBits 3.
std::optional<SerialSettings> parseSerialSettings(const std::string &text) {
    std::string parts[4];
    int n = 0;
    std::size_t start = 0;
    for (;;) {
        // Tested before storing, so a fifth part is refused instead of being written past the
        // array.
        if (n == 4) return std::nullopt;
        const auto comma = text.find(',', start);
        parts[n++] = trimmed(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                            : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (n != 4) return std::nullopt;
    SerialSettings s;
    // Seven digits at most keep std::stoi within the range of int.
    if (!allDigits(parts[0]) || parts[0].size() > 7) return std::nullopt;
    s.baud = std::stoi(parts[0]);
    if (std::find(std::begin(kBaudRates), std::end(kBaudRates), s.baud) == std::end(kBaudRates))
        return std::nullopt;
    if (parts[1].size() != 1) return std::nullopt;
    s.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
    if (std::string("NEOMS").find(s.parity) == std::string::npos) return std::nullopt;
    if (parts[2].size() != 1 || parts[2][0] < '5' || parts[2][0] > '8') return std::nullopt;
    s.dataBits = parts[2][0] - '0';
    if (parts[3] == "1") s.stopBits = 1;
    else if (parts[3] == "1.5") s.stopBits = 3;
    else if (parts[3] == "2") s.stopBits = 2;
    else return std::nullopt;
    return s;
}

QtSerialPort::QtSerialPort(std::string programFolder, std::string deviceFolder)
    : folder_(std::move(programFolder)), devices_(std::move(deviceFolder)), serial_(std::make_unique<QSerialPort>()) {}

// Defined here, where QSerialPort is a complete type, as the unique_ptr needs in order to delete
// it.
QtSerialPort::~QtSerialPort() { close(); }

// The text is parsed in full before anything is assigned, so a refused one leaves the earlier
// settings in place. A port already open keeps its old settings until it is opened again.
void QtSerialPort::setSettings(const std::string &settings) {
    const auto s = parseSerialSettings(settings);
    if (!s) throw Fault(FaultCode::InvalidCall, "Invalid property value");
    settings_ = *s;
}

void QtSerialPort::setPortNumber(int port) {
    if (port < 1 || port > kHighestSerialPort) raise(FaultCode::InvalidPort);
    if (isOpen()) throw Fault(FaultCode::InvalidCall, "Port already open");
    port_ = port;
}

void QtSerialPort::open() {
    if (isOpen()) throw Fault(FaultCode::DeviceIO, "Port already open");
    QSerialPort &p = *serial_;
    p.setPortName(QString::fromStdString(serialDevicePath(folder_, port_, devices_)));
    p.setBaudRate(settings_.baud);
    // The cast works because the enum's values are the bit counts themselves, 5 to 8.
    p.setDataBits(static_cast<QSerialPort::DataBits>(settings_.dataBits));
    switch (settings_.parity) {
        case 'E': p.setParity(QSerialPort::EvenParity); break;
        case 'O': p.setParity(QSerialPort::OddParity); break;
        case 'M': p.setParity(QSerialPort::MarkParity); break;
        case 'S': p.setParity(QSerialPort::SpaceParity); break;
        default: p.setParity(QSerialPort::NoParity); break;
    }
    p.setStopBits(settings_.stopBits == 2   ? QSerialPort::TwoStop
                  : settings_.stopBits == 3 ? QSerialPort::OneAndHalfStop
                                            : QSerialPort::OneStop);
    p.setFlowControl(QSerialPort::NoFlowControl);
    // The same 1024 bounds the count in waiting() and the size of one read().
    p.setReadBufferSize(1024);
    if (!p.open(QIODevice::ReadWrite)) {
        // Another program holds the device through its lock file or its exclusive open, both
        // reported as a permission error (as is a device the user may not open). Any other
        // failure means no serial port is there: no such file, no hardware behind the name,
        // a file or device that is no terminal.
        const auto error = p.error();
        const FaultCode code = error == QSerialPort::PermissionError || error == QSerialPort::OpenError
                                   ? FaultCode::PortInUse
                                   : FaultCode::InvalidPort;
        // Copied before clearError(), which replaces the error text.
        const QString reason = p.errorString();
        p.clearError();
        if (reason.isEmpty() || reason == QLatin1String("Unknown error")) raise(code);
        throw Fault(code, reason.toStdString());
    }
    // DTR raised, RTS low. A pseudo-terminal has no modem lines and refuses both: not fatal.
    p.setDataTerminalReady(true);
    p.setRequestToSend(false);
    // Drops whatever error a refused DTR or RTS left behind.
    p.clearError();
}

void QtSerialPort::close() {
    if (serial_ && serial_->isOpen()) serial_->close();
}

bool QtSerialPort::isOpen() const { return serial_->isOpen(); }

void QtSerialPort::requireOpen() const {
    if (!isOpen()) throw Fault(FaultCode::DeviceIO, "The device is not open");
}

// Takes the detail before clearing the error, then throws. The port stays open; closing it is up
// to the caller.
void QtSerialPort::failed(const char *what) {
    const QString detail = serial_->errorString();
    serial_->clearError();
    std::string text = what;
    if (!detail.isEmpty() && detail != QLatin1String("Unknown error"))
        text += ": " + detail.toStdString();
    throw Fault(FaultCode::DeviceIO, text);
}

int QtSerialPort::waiting() {
    requireOpen();
    // Without an event loop the port fills its buffer only when asked: poll the device.
    serial_->waitForReadyRead(0);
    // A zero wait with nothing arriving reports a timeout error, which is normal here; only these
    // two errors mean the line is gone.
    const auto e = serial_->error();
    if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError) failed("The line failed");
    serial_->clearError();
    return static_cast<int>(std::min<qint64>(serial_->bytesAvailable(), 1024));
}

// Hands over only what is already buffered, without polling the device: waiting() or
// waitForInput() brings the bytes in first. An empty buffer gives an empty string, and zero bytes
// are kept because the length is passed.
std::string QtSerialPort::read() {
    requireOpen();
    const QByteArray bytes = serial_->read(1024);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void QtSerialPort::write(const std::string &text) {
    requireOpen();
    const qint64 n = serial_->write(text.data(), static_cast<qint64>(text.size()));
    if (n != static_cast<qint64>(text.size())) failed("The characters could not be sent");
    // write() only queues the text. flush() passes on what the device takes at once, and the wait
    // of up to two seconds happens only if something is left.
    serial_->flush();
    if (serial_->bytesToWrite() > 0 && !serial_->waitForBytesWritten(2000))
        failed("The characters could not be sent");
    const auto e = serial_->error();
    if (e == QSerialPort::WriteError || e == QSerialPort::ResourceError)
        failed("The characters could not be sent");
    serial_->clearError();
}

void QtSerialPort::setBreak(bool on) {
    requireOpen();
    if (!serial_->setBreakEnabled(on)) failed("The break could not be set");
}

bool QtSerialPort::waitForInput(double seconds) {
    requireOpen();
    // Bytes already buffered answer at once; waitForReadyRead() would wait for new ones.
    if (serial_->bytesAvailable() > 0) return true;
    // Rounds to milliseconds and holds the result between 0 and one minute: 0.25 gives 250, -1
    // gives 0, 90 gives 60000.
    const int ms = std::clamp(static_cast<int>(seconds * 1000.0 + 0.5), 0, 60000);
    const bool got = serial_->waitForReadyRead(ms);
    const auto e = serial_->error();
    if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError) failed("The line failed");
    serial_->clearError();
    return got || serial_->bytesAvailable() > 0;
}

// Each call makes a separate, closed port that starts at number 1 with the default settings.
std::unique_ptr<SerialPort> QtSerialPorts::create() { return std::make_unique<QtSerialPort>(folder_, devices_); }

}  // namespace calyx
