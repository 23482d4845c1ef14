-- Drives Varnook inside a headless Ardour session (ardour7-lua, dummy audio
-- backend feeding a constant 0.5 on every input).
--   create <session folder> <vst3 folder>: new session, stereo track, Varnook
--     inserted, Ceiling set, audio processed and measured, session saved;
--   reload <session folder> <vst3 folder>: the saved session opened by a new
--     process, the plug-in, its Ceiling and its effect on the audio checked;
--   preset <session folder> <vst3 folder>: the factory preset "Clipper"
--     loaded through Ardour over a changed Ceiling: Ardour learns the preset's
--     values and the new latency, and the audio follows.
-- Any failed check raises an error, which makes ardour7-lua exit non-zero.

local phase, folder, vst3_folder = arg[1], arg[2], arg[3]
local snapshot = "varnook"
local track_name = "Varnook Track"
local ceiling_db = -12.0
-- Clip and Limit with Threshold 0 dB drive by Ceiling - Threshold: the
-- input 0.5 comes out at 0.5 x 10^(ceiling/20).
local function expected_peak_db(ceiling) return 20 * math.log(0.5, 10) + ceiling end
-- The limiter's look-ahead at the default settings; Clip has none.
local limit_latency = 2048
-- "Clipper": Mode Clip, Ceiling -0.2 dB.
local preset_name = "Clipper"
local preset_ceiling_db = -0.2

io.stdout:setvbuf("no")

local function check(ok, what)
  if not ok then error("check failed: " .. what, 2) end
  print("ok: " .. what)
end

local function find_param(plugin, label)
  for i = 0, plugin:parameter_count() - 1 do
    local port = plugin:nth_parameter(i, true)
    if plugin:parameter_label(port) == label then return i end
  end
  return -1
end

-- Lets the engine run long enough for the look-ahead and the parameter
-- smoothing to settle, then reads the track's meter (after the plug-in).
local function settled_peak_db(track)
  check(ARDOUR.LuaAPI.wait_for_process_callback(100, 20000), "the engine processes audio")
  local meter = track:peak_meter()
  return math.max(meter:meter_level(0, ARDOUR.MeterType.MeterPeak),
                  meter:meter_level(1, ARDOUR.MeterType.MeterPeak))
end

local function check_audio(track, ceiling)
  local peak, expected = settled_peak_db(track), expected_peak_db(ceiling)
  check(math.abs(peak - expected) < 0.1,
        string.format("output peak %.2f dBFS is %.2f dBFS", peak, expected))
end

local function check_latency(proc, expected)
  check(proc:signal_latency() == expected,
        "Ardour sees the latency " .. expected .. " (" .. proc:signal_latency() .. ")")
end

local function check_plugin(proc)
  check(not proc:isnil(), "Varnook is inserted")
  local plugin = proc:to_insert():plugin(0)
  check(plugin:name() == "Varnook", "the plug-in is Varnook (" .. plugin:name() .. ")")
  check(plugin:maker() == "Marlpit Audio", "made by Marlpit Audio (" .. plugin:maker() .. ")")
  check(plugin:get_info().type == ARDOUR.PluginType.VST3, "it is a VST3 plug-in")
  return plugin
end

local function start_engine()
  AudioEngine:set_backend("None (Dummy)", "", "")
  AudioEngine:set_device_name("DC -6dBFS (+.5)")
  ARDOUR.config():set_plugin_path_vst3(vst3_folder)
end

local function monitor_input(track)
  track:set_meter_point(ARDOUR.MeterPoint.MeterPreFader)
  track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput,
                                       PBD.GroupControlDisposition.NoGroup)
end

-- A new session with one stereo track carrying Varnook, Ceiling set.
local function new_session_with_varnook()
  start_engine()
  check(create_session(folder, snapshot, 48000) ~= nil, "session created")
  local tracks = Session:new_audio_track(2, 2, nil, 1, track_name,
                                         ARDOUR.PresentationInfo.max_order,
                                         ARDOUR.TrackMode.Normal, true)
  check(tracks:size() == 1, "stereo track added")
  local track = tracks:front()
  monitor_input(track)

  local proc = ARDOUR.LuaAPI.new_plugin(Session, "Varnook", ARDOUR.PluginType.VST3, "")
  check(not proc:isnil(), "Ardour found and instantiated Varnook")
  check(track:add_processor_by_index(proc, 0, nil, true) == 0, "Varnook inserted on the track")
  local plugin = check_plugin(track:nth_plugin(0))

  local ceiling = find_param(plugin, "Ceiling")
  check(ceiling >= 0, "Ardour lists the Ceiling parameter")
  check(math.abs(ARDOUR.LuaAPI.get_processor_param(proc, ceiling) - (-0.2)) < 1e-4,
        "Ceiling starts at its default -0.2 dB")
  check(ARDOUR.LuaAPI.set_processor_param(proc, ceiling, ceiling_db), "Ceiling set")
  return track, proc, plugin, ceiling
end

if phase == "create" then
  local track, proc = new_session_with_varnook()
  check_audio(track, ceiling_db)
  check_latency(proc, limit_latency)
  check(Session:save_state("", false, false, false, false, false) == 0, "session saved")
  close_session()
elseif phase == "reload" then
  start_engine()
  check(load_session(folder, snapshot) ~= nil, "session reloaded")
  local track = Session:route_by_name(track_name)
  check(not track:isnil(), "the track is back")
  monitor_input(track)
  local proc = track:nth_plugin(0)
  local plugin = check_plugin(proc)
  local ceiling = find_param(plugin, "Ceiling")
  check(ceiling >= 0, "Ardour lists the Ceiling parameter")
  local value = ARDOUR.LuaAPI.get_processor_param(proc, ceiling)
  check(math.abs(value - ceiling_db) < 1e-4,
        string.format("Ceiling restored as %.4f dB", value))
  check_audio(track, ceiling_db)
  check_latency(proc, limit_latency)
  close_session()
elseif phase == "preset" then
  local track, proc, plugin, ceiling = new_session_with_varnook()
  check_audio(track, ceiling_db)
  local preset = plugin:preset_by_label(preset_name)
  check(preset ~= nil and preset.label == preset_name, "Ardour lists the factory preset " .. preset_name)
  check(plugin:load_preset(preset), "preset loaded")
  check_audio(track, preset_ceiling_db)
  local value = ARDOUR.LuaAPI.get_processor_param(proc, ceiling)
  check(math.abs(value - preset_ceiling_db) < 1e-4,
        string.format("Ardour shows the preset's Ceiling (%.4f dB)", value))
  check_latency(proc, 0)
  close_session()
else
  error("usage: ardour7-lua session_check.lua create|reload|preset <session folder> <vst3 folder>")
end
