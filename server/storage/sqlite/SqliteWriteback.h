#pragma once

// Starts the disk writes of a bulk load's files early: every quarter second it asks the
// kernel to begin writing out what is dirty in the database and its WAL, without waiting. A
// load of gigabytes otherwise sits in the page cache until the commit's fsync and the
// checkpoint's, which then wait for all of it at once; begun early, the writes overlap the
// inserts. It changes no data and no durability promise: the fsyncs still come after.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace deepvein::backend {

class SqliteWriteback {
public:
    explicit SqliteWriteback(std::string databasePath);
    ~SqliteWriteback();
    SqliteWriteback(const SqliteWriteback&) = delete;
    SqliteWriteback& operator=(const SqliteWriteback&) = delete;

private:
    void Loop();

    std::string _path;
    std::mutex _mutex;
    std::condition_variable _stop;
    bool _stopping = false;
    std::thread _thread;  // last: it starts once everything above is ready
};

}  // namespace deepvein::backend
