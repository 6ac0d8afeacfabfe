// The C library's own functions, for the preload libraries of the tests
// that stand in for some of them: looked up once, past the library itself.
#pragma once
#include <dlfcn.h>

template <typename F>
F next_function(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

#define REAL(name) REAL_AS(name, decltype(&name))
#define REAL_AS(name, type) ([] { static const auto f = next_function<type>(#name); return f; }())
