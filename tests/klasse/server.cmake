# The server as a process: real HTTP clients, real compiles, the page in headless Chromium.
