#ifndef VIREO_TESTS_VALUEERRORCAPTURE_H
#define VIREO_TESTS_VALUEERRORCAPTURE_H

#include <functional>
#include <stdexcept>
#include <string>

#include "Support/ErrorException.h"

namespace TypedDataTestHelpers
{
    // What an action threw: "key|first parameter" for a keyed error, the
    // assertion text for an assertion, "none" when nothing was thrown.
    inline std::string ErrorOf(const std::function<void()>& in_action)
    {
        try
        {
            in_action();
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            std::string text = e.GetMessageKeyOrText().GetAsUTF8();
            if (!e.GetMessageParams().empty())
            {
                text += "|" + e.GetMessageParams()[0].GetAsUTF8();
            }
            return text;
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return "none";
    }
}

#endif
