#pragma once

#include <sys/resource.h>

namespace piyomoji {

// Makes writes past `bytes` into any file fail (EFBIG) until it goes out of scope: a disk
// that is full. The limit binds root as well, unlike file permissions.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit before{};
    void (*oldHandler)(int) = nullptr;
};

} // namespace piyomoji
