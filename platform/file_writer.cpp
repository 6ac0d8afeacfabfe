#include "platform/file_writer.h"

#include "platform/linux/linux_file_writer.h"

namespace platform {
namespace {
FileWriter* g_file_writer = nullptr;

FileWriter& linux_file_writer() {
    static LinuxFileWriter writer;
    return writer;
}
}  // namespace

void install_file_writer(FileWriter* writer) { g_file_writer = writer; }
FileWriter& file_writer() { return g_file_writer ? *g_file_writer : linux_file_writer(); }

}  // namespace platform
