#pragma once
// A shared library the program loads when it first needs it instead of linking it, so that a
// launch loads neither it nor the libraries it needs in turn. Its symbols stay out of the
// lookups of libraries loaded later, and it stays loaded for the process's life (the libraries
// loaded this way keep state of their own until the process ends).
#include <string>

namespace eng {

class SharedLibrary {
public:
    // Loads `file`, as dlopen takes it: a bare name is looked for where the system keeps its
    // libraries.
    explicit SharedLibrary(const std::string& file);

    bool isLoaded() const { return handle_ != nullptr; }
    // Why the library, or the last function asked for, could not be had.
    const std::string& error() const { return error_; }

    // Sets `function` to the library's function `name`; false (see error()) when the library
    // is not loaded or has no such function.
    template <typename Function>
    bool find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace eng
