/*
 * Turns a scheme into its URL text and back, with https for whatever is not plainly http.
 */
#include <aws/core/http/Scheme.h>

#include <cctype>

namespace Aws
{
namespace Http
{
namespace SchemeMapper
{
    const char* ToString(Scheme in_scheme)
    {
        return in_scheme == Scheme::HTTP ? "http" : "https";
    }

    // Case and blanks anywhere are ignored, so " HTTP " gives HTTP; null, empty and unknown names
    // give HTTPS.
    Scheme FromString(const char* in_name)
    {
        Aws::String name;
        for (const char* c = in_name; c != nullptr && *c != '\0'; ++c)
        {
            if (!std::isspace(static_cast<unsigned char>(*c)))
            {
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
            }
        }
        return name == "http" ? Scheme::HTTP : Scheme::HTTPS;
    }
}
}
}
