#pragma once

#include <aws/core/client/AWSError.h>
#include <aws/core/http/HttpResponse.h>

namespace Aws
{
namespace Client
{
    // The core error of a name ("Throttling", "ThrottlingException", ...);
    // UNKNOWN, not retryable, for a name it does not know.
    AWSError<CoreErrors> CoreErrorForName(const Aws::String& in_name);

    // The error a status implies when the body names none.
    AWSError<CoreErrors> CoreErrorForStatus(Http::HttpResponseCode in_status);

    // One entry of a service's own error names.
    struct ServiceErrorName
    {
        const char* name;
        int type;
        bool retryable;
    };

    // The service's entry for the name (its type cast into the core type;
    // service numbers start above SERVICE_EXTENSION_START_RANGE), else the
    // core table's.
    template <size_t N>
    AWSError<CoreErrors> FindServiceErrorByName(const char* in_name, const ServiceErrorName (&in_table)[N])
    {
        const Aws::String name = in_name != nullptr ? in_name : "";
        for (const ServiceErrorName& entry : in_table)
        {
            if (name == entry.name)
            {
                return AWSError<CoreErrors>(static_cast<CoreErrors>(entry.type), entry.retryable);
            }
        }
        return CoreErrorForName(name);
    }

    // Turns an error response into an AWSError.
    class AWSErrorMarshaller
    {
    public:
        virtual ~AWSErrorMarshaller() = default;

        virtual AWSError<CoreErrors> Marshall(Http::HttpResponse& io_response) const = 0;

        // A service's own names first (by overriding), the core table after.
        virtual AWSError<CoreErrors> FindErrorByName(const char* in_name) const;

    protected:
        // Fills in the name's kind and retry flag (the status's flag for an
        // unknown name), the message, status and headers.
        AWSError<CoreErrors> FromName(const Aws::String& in_name, const Aws::String& in_message,
                                      const Http::HttpResponse& in_response) const;
        AWSError<CoreErrors> FromStatus(const Aws::String& in_message, const Http::HttpResponse& in_response) const;
    };

    // JSON services: the name from x-amzn-ErrorType, else the body's __type,
    // the part after "#" and before ":"; the message from Message or message.
    class JsonErrorMarshaller : public AWSErrorMarshaller
    {
    public:
        AWSError<CoreErrors> Marshall(Http::HttpResponse& io_response) const override;
    };

    // Query services: ErrorResponse/Error/Code and Message.
    class XmlErrorMarshaller : public AWSErrorMarshaller
    {
    public:
        AWSError<CoreErrors> Marshall(Http::HttpResponse& io_response) const override;
    };
}
}
