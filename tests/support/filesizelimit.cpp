/*
 * Lowers the whole process's file size limit for as long as the object lives.
 */
#include "tests/support/filesizelimit.h"

#include <csignal>

namespace piyomoji {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &before);
    // Left at its default, SIGXFSZ would end the process instead of letting the write fail.
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
}

} // namespace piyomoji
