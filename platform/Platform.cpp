/*
 * Each accessor checks its pointer and, when it was never set, ends the program through qFatal,
 * naming the missing service.
 */
#include "platform/Platform.h"

#include <QtGlobal>

namespace {
template <typename T> T& required(T* service, const char* name)
{
    if (!service)
        qFatal("Platform service missing: %s", name);
    return *service;
}
}  // namespace

IPrompt& Platform::promptRef() const { return required(prompt, "prompt"); }
IShell& Platform::shellRef() const { return required(shell, "shell"); }
IClock& Platform::clockRef() const { return required(clock, "clock"); }
