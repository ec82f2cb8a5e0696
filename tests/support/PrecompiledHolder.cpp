// Holds the test executables' precompiled header; runs no tests of its own.
