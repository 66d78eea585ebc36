#ifndef VIREO_DRIVERSUPPORT_ITRANSLATABLEEXCEPTION_H
#define VIREO_DRIVERSUPPORT_ITRANSLATABLEEXCEPTION_H

#include <string>

namespace Vireo
{
namespace DriverSupport
{
    // An exception that can describe itself and be re-raised as the driver's
    // ErrorException, for callers that must report a diagnostic.
    class ITranslatableException
    {
    public:
        virtual ~ITranslatableException() = default;

        // Raises the ErrorException that stands for this exception.
        [[noreturn]] virtual void ThrowAsErrorException() const = 0;

        virtual std::string GetErrorMessage() const = 0;
    };
}
}

#endif
