#ifndef VIREO_ODBC_HANDLEMAPBASE_H
#define VIREO_ODBC_HANDLEMAPBASE_H

namespace Vireo
{
namespace ODBC
{
    // Makes every handle map non-copyable: a copy would register objects
    // twice.
    class HandleMapBase
    {
    protected:
        HandleMapBase() = default;
        ~HandleMapBase() = default;

    private:
        HandleMapBase(const HandleMapBase&) = delete;
        HandleMapBase& operator=(const HandleMapBase&) = delete;
    };
}
}

#endif
