#pragma once

// Construct-on-first-use access to a process-wide manager. The instance is
// created by whichever component touches it first and deleted explicitly
// by its owner at shut-down, which sets _instance back to null. Who
// deletes which, in what order, is the list of app/ProcessState.cpp.
template <class T>
class Singleton
{
public:
    static T* instance()
    {
        if (_instance == nullptr) {
            _instance = new T();
        }
        return _instance;
    }

    // The instance if one exists, else null; never creates one (for code
    // that runs at shut-down, on another thread, or only looks).
    static T* existing() { return _instance; }

    // Deletes the instance if one exists; never creates one.
    static void destroy()
    {
        delete _instance;
        _instance = nullptr;
    }

    static T* _instance;
};

template <class T>
T* Singleton<T>::_instance = nullptr;
