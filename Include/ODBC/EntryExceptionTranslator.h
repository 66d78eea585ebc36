#ifndef VIREO_ODBC_ENTRYEXCEPTIONTRANSLATOR_H
#define VIREO_ODBC_ENTRYEXCEPTIONTRANSLATOR_H

#include "Support/ErrorException.h"

namespace Vireo
{
namespace ODBC
{
    // The error a handle's entry method posts for the exception in flight.
    // Call only inside a catch handler.
    class EntryExceptionTranslator
    {
    public:
        // An ErrorException as it is, std::bad_alloc as HY001 "MemAllocErr",
        // anything else as HY000: "GenErr1" with the exception's description,
        // or the bare "GenErr" when in_describeUnknown is false.
        static Support::ErrorException Translate(bool in_describeUnknown = true);

        // HY000 "GenErr1" with the description, whatever the exception is.
        static Support::ErrorException TranslateAsGeneralError();
    };
}
}

#endif
