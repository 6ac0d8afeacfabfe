// The fake adapter's behaviour behind the calls the preload library stands
// in for (fake_adapter.cpp): its state, the dial it plays and the faults of
// its profile, and the log of what it saw. One state block, locked per call.
#pragma once
#include <cstdio>

struct stat;
struct termios;

namespace fake_dial {

constexpr int NOT_THE_DEVICES = -2;   // a request the adapter leaves to the C library

bool is_device_path(const char* path);
bool is_device_fd(int fd);

// Each returns what the call returns, with errno set on failure, as a tty of the adapter would.
int device_open(int flags);
void device_close(int fd);   // before the fd itself is closed
int device_flock(int fd, int operation);
int device_ioctl(int fd, unsigned long request, void* arg);   // NOT_THE_DEVICES for requests it leaves
int device_tcgetattr(int fd, termios* tio);
int device_tcsetattr(int fd, const termios* tio);
int device_stat(struct stat* info);   // of the path, or of an fd of the adapter
int device_access(int mode);
char* device_realpath(const char* path, char* resolved);

// The adapter's sysfs attribute at path, or null with *mine false when path is not one of its attributes.
FILE* device_sysfs_open(const char* path, bool* mine);

// Waits as long as the profile's status read takes, for a TIOCMGET on fd.
void wait_status_cost(int fd, unsigned long request);

}  // namespace fake_dial
