#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs an action at the moment the program opens a file: just before the
// nth open of a name (counted from the hook's construction), as the name
// is passed, a leading "./" aside. It replaces open, openat, fopen and
// their 64-bit forms for the whole test program, which come in with the
// first use of this class; with no hook armed they only pass the call on.
// One hook at a time, on the thread that opens. The same functions count
// the opens of unnamed files (O_TMPFILE) and, while refuseUnnamedFiles is
// set, fail them as a file system without unnamed files does. An armed
// hook also lists the names opened to be made, and can have the next
// exclusive ones clash with another writer's file.
class OpenHook
{
public:
    OpenHook(const std::string& name, int nth, std::function<void()> action);
    // A hook that only watches.
    OpenHook();
    ~OpenHook();
    OpenHook(const OpenHook&) = delete;
    OpenHook& operator=(const OpenHook&) = delete;

    // Opens of the name so far.
    int opens() const { return opens_; }
    bool fired() const { return fired_; }
    // Every name opened with O_CREAT while armed, in order.
    const std::vector<std::string>& created() const { return created_; }
    // The next n opens that make a file only if none is there (O_EXCL)
    // find one: just before each, a file "another writer's" is made under
    // that name, so the open fails with EEXIST.
    void clash(int n) { clashes_ = n; }

    // An action that puts a FIFO nobody writes to in name's place, whether
    // or not something is there (made now beside it, renamed over it then).
    static std::function<void()> fifoInPlaceOf(const std::string& name);

    // Called by the replaced functions.
    void seen(const char* path);
    void creating(int dir, const char* path, int flags);

    static bool refuseUnnamedFiles;
    static int unnamedFileOpens;

private:
    std::string name_;
    int nth_;
    std::function<void()> action_;
    int opens_;
    bool fired_;
    std::vector<std::string> created_;
    int clashes_;
};
