// COM for the UI thread as a single-threaded apartment, for as long as the object lives.
#pragma once

namespace Win32Com {

class Apartment
{
public:
    Apartment();
    ~Apartment();
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    // False when the thread already had another kind of apartment.
    bool isInitialized() const { return m_initialized; }

private:
    bool m_initialized;
};

} // namespace Win32Com
