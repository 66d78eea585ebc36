#ifndef VIREO_TESTS_QIX_STREAMCAPTURE_H
#define VIREO_TESTS_QIX_STREAMCAPTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// What in_writer prints to the stream it is given.
template <typename Writer>
std::string Printed(Writer in_writer)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    EXPECT_TRUE(stream);
    if (!stream)
    {
        return std::string();
    }
    in_writer(stream);
    fclose(stream);
    const std::string printed(text, size);
    free(text);
    return printed;
}

#endif
