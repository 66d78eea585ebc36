/*
 * Gives metadata tests a fixture that creates type metadata through a real factory, and a helper
 * that turns a failed assertion into text to compare.
 */
#ifndef VIREO_TESTS_METADATATESTHELPERS_H
#define VIREO_TESTS_METADATATESTHELPERS_H

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

namespace TypedDataTestHelpers
{
    using namespace Vireo::Support;

    // A factory with its own type utilities, UTF-8 narrow and UTF-16LE wide
    // characters.
    class MetadataFactoryTest : public testing::Test
    {
    protected:
        MetadataFactoryTest() : m_factory(&m_utilities, ENC_UTF8, ENC_UTF16_LE) {}

        // The factory's pointer is wrapped at once, so the caller owns the metadata.
        std::unique_ptr<SqlTypeMetadata> Create(vireo_int16 in_sqlType, bool in_isUnsigned = false,
                                                ZUZBufferOwnership in_ownership = ZUZ_BUFFER_OWNED)
        {
            return std::unique_ptr<SqlTypeMetadata>(
                m_factory.CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned, in_ownership));
        }

        // Must stay declared before m_factory, which receives its address on construction and is
        // destroyed first.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_factory;
    };

    // The text of the throwing assertion that the action fails.
    inline std::string AssertionText(const std::function<void()>& in_action)
    {
        // Other exception types reach the test; without an exception the fallback text is
        // returned.
        try
        {
            in_action();
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return "no assertion";
    }
}

#endif
