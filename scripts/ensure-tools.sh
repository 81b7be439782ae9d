#!/bin/sh
# Installs, from Debian's packages, whatever the build and the tests need and
# this machine lacks. Does nothing when everything is present.
set -eu

missing=""
need() { # need COMMAND-OR-FILE PACKAGE
    case "$1" in
    /*) [ -e "$1" ] || missing="$missing $2" ;;
    *) command -v "$1" >/dev/null 2>&1 || missing="$missing $2" ;;
    esac
}

need cmake cmake
need g++ g++
need make make
need python3 python3
need /usr/include/gtest/gtest.h libgtest-dev

if [ -n "$missing" ]; then
    echo "ensure-tools: installing:$missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi
