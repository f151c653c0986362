/*
 * Pairs CoInitializeEx with CoUninitialize; S_FALSE, from a repeated start, needs the pairing too.
 */
#include "win32_com.h"

#include <objbase.h>

namespace Win32Com {

Apartment::Apartment()
    : m_initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{}

Apartment::~Apartment()
{
    if (m_initialized) {
        CoUninitialize();
    }
}

} // namespace Win32Com
