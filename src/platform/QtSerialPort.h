#pragma once
// The sound level meter's serial port on Qt Serial Port. Port number N names the device of
// an entry COM<N> in the program folder (a symbolic link to the device) when there is one,
// else /dev/ttyUSB<N-1> when present, else /dev/ttyS<N-1>. (The system's device folder is
// /dev; tests hand in another.)

#include <memory>
#include <optional>
#include <string>

#include "core/Ui.h"

class QSerialPort;

namespace calyx {

// The highest port number the program takes (COM255); the mapping names no device beyond it.
inline constexpr int kHighestSerialPort = 255;

// The device a port number opens, found as above; empty for a number below 1 or above
// kHighestSerialPort. The one place that maps a port number to its device: the port opens it
// and messages name it.
std::string serialDevicePath(const std::string &programFolder, int port, const std::string &deviceFolder = "/dev");

// The parts of a settings text such as "9600,N,8,1"; nullopt when the port cannot take it.
struct SerialSettings {
    int baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;  // 3 stands for 1.5
};
std::optional<SerialSettings> parseSerialSettings(const std::string &text);

class QtSerialPort : public SerialPort {
public:
    explicit QtSerialPort(std::string programFolder, std::string deviceFolder = "/dev");
    ~QtSerialPort() override;

    void setSettings(const std::string &settings) override;
    void setPortNumber(int port) override;
    int portNumber() const override { return port_; }
    void open() override;
    void close() override;
    bool isOpen() const override;
    int waiting() override;
    std::string read() override;
    void write(const std::string &text) override;
    void setBreak(bool on) override;
    bool waitForInput(double seconds) override;

private:
    void requireOpen() const;
    [[noreturn]] void failed(const char *what);
    std::string folder_;
    std::string devices_;
    int port_ = 1;
    SerialSettings settings_;
    std::unique_ptr<QSerialPort> serial_;
};

class QtSerialPorts : public SerialPorts {
public:
    explicit QtSerialPorts(std::string programFolder, std::string deviceFolder = "/dev")
        : folder_(std::move(programFolder)), devices_(std::move(deviceFolder)) {}
    std::unique_ptr<SerialPort> create() override;
    std::string devicePath(int port) const override { return serialDevicePath(folder_, port, devices_); }

private:
    std::string folder_;
    std::string devices_;
};

}  // namespace calyx
